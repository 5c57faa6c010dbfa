/*
 * Lays out each character once for each style and hands out pointers into the cache. Entries of a
 * map stay in place when others are added, so these pointers hold until the next Init.
 */
#include "game/battle/damage_text/damage_text_sprite.h"

namespace qv {

void DamageTextSprite::InitChar(int fontType, const TextStyle& font, std::string_view character) {
    info = &DamageTextSpriteManager::Instance().GetSpriteInfo(fontType, font, character);
}

DamageTextSpriteManager& DamageTextSpriteManager::Instance() {
    static DamageTextSpriteManager manager;
    return manager;
}

const DamageTextSpriteBaseInfo& DamageTextSpriteManager::GetSpriteInfo(int fontType, const TextStyle& font,
                                                                       std::string_view character) {
    // Throws when the font type is outside the size given to Init.
    auto& known = cache_.at(fontType);
    if (const auto found = known.find(character); found != known.end()) return found->second;
    const TextLayout glyph(character, font, Vec2(0));
    return known[std::string(character)] = {glyph, roundToInt(glyph.size().x), roundToInt(glyph.size().y)};
}

} // namespace qv
