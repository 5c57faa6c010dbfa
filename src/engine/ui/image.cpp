/*
 * Chooses a painter call for each kind of image, folding the inherited opacity into the colour's
 * alpha, and shows progress by moving anchors.
 */
#include "engine/ui/image.h"

namespace qv {

REGISTER_COMPONENT(Image)
REGISTER_COMPONENT(ProgressBar)
REGISTER_COMPONENT(RawImage)

void Image::draw(Painter& painter, const Affine& transform, float opacity) {
    Rect rect = node().rect();
    if (!sprite || rect.empty() || color.a <= 0) return;
    if (keepAspect) {
        // The smaller ratio makes the whole sprite fit: 100 by 50 in a 200 by 200 rectangle gives
        // 2, so it covers 200 by 100 about the centre.
        const Vec2 ratio = rect.size() / sprite->size,
                   half = sprite->size * std::min(ratio.x, ratio.y) * 0.5f;
        rect = {rect.center() - half, rect.center() + half};
    }
    const Paint paint{color.withAlpha(color.a * opacity), flash, additive};
    const Insets& border = sprite->border;
    // A fill mode wins over borders, so a filled image is not sliced.
    if (fill != Fill::None)
        painter.filled(sprite, transform, rect, fill, fillAmount, paint);
    else if (border.left + border.top + border.right + border.bottom > 0)
        painter.sliced(sprite, transform, rect, paint, borderScale);
    else
        painter.sprite(sprite, transform, rect, paint);
}

void RawImage::draw(Painter& painter, const Affine& transform, float opacity) {
    const Sprite picture = camera && camera->live() ? camera->sprite() : Sprite();
    if (!picture || node().rect().empty() || color.a <= 0) return;
    painter.sprite(picture, transform, node().rect(), {color.withAlpha(color.a * opacity)});
}

void ProgressBar::setFraction(float fraction) {
    value = clamp01(fraction);
    // A value of 0.25 spans the left quarter.
    fill->setAnchors({0, 0}, {value, 1});
}

} // namespace qv
