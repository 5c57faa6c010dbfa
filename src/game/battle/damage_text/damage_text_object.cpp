/*
 * Lays a text out once as a row of glyphs, then moves it by rebuilding a single transform. The gap
 * has to be set after Reset, which zeroes it, and before InitSprites, which uses it.
 * ReleaseSprites must run before a record goes away, since the mesh holds its address.
 */
#include "game/battle/damage_text/damage_text_object.h"

#include "base/utf8.h"
#include "game/battle/damage_text/damage_text_animation.h"
#include "game/battle/damage_text/damage_text_mesh.h"

namespace qv {

void DamageTextObject::Reset() {
    target = worldPosition = movement = Vec2(0);
    scale = 1;
    alpha = 255;
    width = height = spriteGap = 0;
}

void DamageTextObject::InitSprites(const DamageTextAnimation& style, std::string_view content) {
    width = style.iconSize();
    while (!content.empty()) {
        DamageTextSprite& sprite = sprites.emplace_back();
        sprite.InitChar(fontType, style.font(), takeCharacter(content));
        sprite.offset = Vec2(width, 0);
        width += sprite.info->width + spriteGap;
        height = std::max(height, sprite.info->height);
    }
    // With an icon of 10, a gap of 1 and two glyphs 8 wide, the offsets 10 and 19 become -4 and 5,
    // as the width is 28.
    AlignCenter();
    mesh_ = &DamageTextMeshManager::Instance().RequestDamageTextMesh(fontType, style);
    mesh_->add(*this);
}

void DamageTextObject::AlignCenter() {
    for (DamageTextSprite& sprite : sprites) sprite.offset.x -= static_cast<float>(width) / 2;
}

void DamageTextObject::ApplyAnimation(Vec2 corner) {
    const float unit = scale * OFFSET_SCALE;
    Vec2 base = worldPosition + movement * OFFSET_SCALE;
    // The anchor is centred across but lies at the bottom, so half the width and the full height
    // must fit. At scale 1, a width of 100 keeps it 1 world unit left of the corner.
    base.x = std::min(base.x, corner.x - static_cast<float>(width) / 2 * unit);
    base.y = std::min(base.y, corner.y - static_cast<float>(height) * unit);
    placement = {.xAxis = {unit, 0}, .yAxis = {0, unit}, .origin = base};
}

void DamageTextObject::ReleaseSprites() {
    // Must come before the clear, as the mesh subtracts the number of sprites.
    if (mesh_) mesh_->remove(*this);
    mesh_ = nullptr;
    sprites.clear();
}

} // namespace qv
