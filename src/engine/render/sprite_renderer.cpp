#include "engine/render/sprite_renderer.h"

namespace qv {

REGISTER_COMPONENT(SpriteRenderer)

Rect SpriteRenderer::localRect() const {
    if (!sprite) return {};
    const Vec2 size = drawSize.value_or(sprite->size / designUnitsPerWorldUnit);
    return {-sprite->pivot * size, (Vec2(1) - sprite->pivot) * size};
}

void SpriteRenderer::draw(Painter& painter) {
    if (!sprite) return;
    const Paint paint{color, flash, additive};
    if (fill != Fill::None)
        painter.filled(sprite, flippedTransform(), localRect(), fill, amount, paint);
    else if (drawSize)
        painter.sliced(sprite, flippedTransform(), localRect(), paint, 1 / designUnitsPerWorldUnit);
    else
        painter.sprite(sprite, flippedTransform(), localRect(), paint);
}

Affine SpriteRenderer::flippedTransform() const {
    Affine transform = node().worldTransform();
    if (flipX) transform.xAxis = -transform.xAxis;
    if (flipY) transform.yAxis = -transform.yAxis;
    return transform;
}

} // namespace qv
