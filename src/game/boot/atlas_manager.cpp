/*
 * Keeps the set of atlases marked as loaded and serves sprites only from those; marking one
 * requires only that some atlas page exists.
 */
#include "game/boot/atlas_manager.h"

namespace qv {

REGISTER_COMPONENT(AtlasManager)

Sprite AtlasManager::GetSprite(Atlas atlas, std::string_view key) {
    const AtlasManager* manager = GetInstance();
    return manager && manager->loaded_.contains(atlas) ? Sprite::find(key) : Sprite();
}

void AtlasManager::LoadAllAtlas() {
    // Starting from nothing means that an atlas ignored since the last call is no longer served.
    ReleaseAll();
    for (const EnumName& entry : enumNames(Atlas{})) {
        const auto atlas = static_cast<Atlas>(entry.value);
        if (!std::ranges::count(ignoreAtlas, atlas)) LoadAtlas(atlas);
    }
    // Set even if some atlases failed, so it means that all were tried.
    loadComplete_ = true;
}

void AtlasManager::LoadAtlas(Atlas atlas, const OnLoaded& onComplete) {
    const bool available = atlasPageCount() > 0;
    if (available)
        loaded_.insert(atlas);
    else
        logError("Failed to load SpriteAtlas for {}", enumName(atlas));
    if (onComplete) onComplete(available);
}

void AtlasManager::OnAtlasRequest(std::string_view tag, const OnLoaded& callback) {
    if (const auto atlas = parseEnum<Atlas>(tag)) return LoadAtlas(*atlas, callback);
    logWarning("Atlas tag '{}' could not be parsed to Atlas enum.", tag);
    // An unknown tag is answered as well, so the requester is not left waiting.
    if (callback) callback(false);
}

} // namespace qv
