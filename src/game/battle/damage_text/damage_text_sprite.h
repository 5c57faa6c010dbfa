#pragma once

#include "engine/text/text_layout.h"

#include <map>
#include <vector>

namespace qv {

// One character of one style, in glyph units.
struct DamageTextSpriteBaseInfo {
    // Centred on the origin.
    TextLayout glyph;
    int width = 0, height = 0;
};

// A character of a live text.
struct DamageTextSprite {
    const DamageTextSpriteBaseInfo* info = nullptr;
    // Of its bottom left corner from the text's anchor.
    Vec2 offset{0};

    void InitChar(int fontType, const TextStyle& font, std::string_view character);
};

// Asks the font once for each character of each style.
class DamageTextSpriteManager {
public:
    static DamageTextSpriteManager& Instance();

    // Ends every record handed out so far.
    void Init(int cachedSize) { cache_.assign(cachedSize, {}); }
    // `character` is one code point, in UTF-8.
    const DamageTextSpriteBaseInfo& GetSpriteInfo(int fontType, const TextStyle& font,
                                                  std::string_view character);

private:
    std::vector<std::map<std::string, DamageTextSpriteBaseInfo, std::less<>>> cache_;
};

} // namespace qv
