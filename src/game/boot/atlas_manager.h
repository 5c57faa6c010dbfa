#pragma once

#include "engine/assets/sprite.h"
#include "game/boot/singleton.h"

#include <set>

namespace qv {

enum class Atlas { Atlas_UI_Common, Atlas_InGame, Atlas_InGame_Background };
ENUM_NAMES(Atlas, Atlas_UI_Common, Atlas_InGame, Atlas_InGame_Background)

// Sprites by atlas and name. The bake packs all art under one index of unique names, which is in memory from
// the start: a load completes within the call, and a loaded atlas finds any sprite.
class AtlasManager : public Singleton<AtlasManager> {
public:
    static constexpr char nodeName[] = "AtlasManager";
    // Learns whether the atlas is loaded.
    using OnLoaded = std::function<void(bool)>;

    // Empty when the atlas is not loaded or has no such sprite.
    static Sprite GetSprite(Atlas atlas, std::string_view key);

    void LoadAllAtlas();
    void LoadAtlas(Atlas atlas, const OnLoaded& onComplete = {});
    void OnAtlasRequest(std::string_view tag, const OnLoaded& callback);
    void ReleaseAll() { loaded_.clear(); }
    bool IsLoadComplete() const { return loadComplete_; }

    std::vector<Atlas> ignoreAtlas;
    FIELDS(ignoreAtlas)

private:
    std::set<Atlas> loaded_;
    bool loadComplete_ = false;
};

} // namespace qv
