#pragma once

#include "engine/scene/component.h"
#include "game/battle/damage_text/damage_text_sprite.h"

namespace qv {

class DamageTextAnimation;
class DamageTextAnimationCurve;
class DamageTextMesh;

// A live text: a pooled record, not a node. Sizes and movement are in glyph units.
struct DamageTextObject {
    // World units to a glyph unit.
    static constexpr float OFFSET_SCALE = 0.02f;

    int fontType = 0;
    // Where it happened, and the anchor that its style makes of that.
    Vec2 target{0}, worldPosition{0};
    Vec2 movement{0};
    float scale = 1;
    std::uint8_t alpha = 255;
    // The width includes the style's icon and the gap after the last glyph.
    int width = 0, height = 0, spriteGap = 0;
    double startTime = 0;
    float duration = 0;
    // Without one the text holds still.
    Ref<DamageTextAnimationCurve> animationCurve;
    std::vector<DamageTextSprite> sprites;
    // From glyph units to the world.
    Affine placement;

    // Keeps the room for its glyphs, so that a reused record allocates nothing.
    void Reset();
    void InitSprites(const DamageTextAnimation& style, std::string_view content);
    void AlignCenter();
    // Stays left of and below `corner`: a strong squad kills where half the number would be off the screen
    // or under the header.
    void ApplyAnimation(Vec2 corner);
    void ReleaseSprites();

private:
    Ref<DamageTextMesh> mesh_;
};

} // namespace qv
