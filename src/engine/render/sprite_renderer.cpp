/*
 * Draws a node's sprite filled, sliced or plain, all three from the same rectangle and transform.
 * drawUnder() lets a sorting group paint an outline and the sprite over it in one call, and
 * refuses before painting anything.
 */
#include "engine/render/sprite_renderer.h"

#include <typeinfo>

namespace qv {

REGISTER_COMPONENT(SpriteRenderer)

Rect SpriteRenderer::localRect() const {
    if (!sprite) return {};
    const Vec2 size = drawSize.value_or(sprite->size / designUnitsPerWorldUnit);
    // The pivot is a fraction of the size: a 48 x 24 sprite with its pivot at the middle spans
    // (-1, -0.5) to (1, 0.5).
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
        painter.sprite(sprite, flippedTransform(), localRect(), paint, ink_);
}

bool SpriteRenderer::drawUnder(Renderer& next, Painter& painter) {
    // A kind that draws itself otherwise is left to do so.
    if (typeid(next) != typeid(SpriteRenderer) || typeid(*this) != typeid(SpriteRenderer)) return false;
    auto* over = static_cast<SpriteRenderer*>(&next);
    const Node& copy = node();
    // The copy may differ from its parent by an even scale and its colours alone, since that one
    // scale is all spriteOver() is told of its shape beyond the transform.
    if (!sprite || over->sprite != sprite || fill != Fill::None || over->fill != Fill::None || drawSize ||
        over->drawSize || flipX != over->flipX || flipY != over->flipY || copy.parent() != &over->node() ||
        copy.position() != Vec2(0) || copy.rotation() != 0 || copy.scale().x != copy.scale().y)
        return false;
    painter.spriteOver({flippedTransform(), copy.scale().x, {color, flash, additive}}, sprite,
                       over->flippedTransform(), over->localRect(),
                       {over->color, over->flash, over->additive}, ink_, over->ink_);
    return true;
}

Affine SpriteRenderer::flippedTransform() const {
    Affine transform = node().worldTransform();
    // Negating an axis mirrors the sprite about its pivot and leaves the origin in place.
    if (flipX) transform.xAxis = -transform.xAxis;
    if (flipY) transform.yAxis = -transform.yAxis;
    return transform;
}

} // namespace qv
