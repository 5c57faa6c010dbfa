/*
 * Finds what opaque UI hides, so that the interface and the world under it can be skipped.
 * paintsOpaque is the test shared by the functions that yield rectangles; in doubt they yield
 * none, which costs some drawing but hides nothing that shows. ScreenCover instead relies on its
 * declaration, and checks only that it is enabled and unfaded.
 */
#include "engine/ui/screen_cover.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace qv {

REGISTER_COMPONENT(ScreenCover)
REGISTER_COMPONENT(WorldCover)

bool paintsOpaque(const Image& image, float opacity, const Affine& transform) {
    // The axis tests rule out rotation, skew and mirroring, so the transformed bounds match the
    // painted rectangle exactly.
    return image.enabled() && image.sprite && image.color.a * opacity >= 1 && !image.additive &&
           !image.keepAspect && image.fill == Fill::None && transform.xAxis.y == 0 &&
           transform.yAxis.x == 0 && transform.xAxis.x > 0 && transform.yAxis.y > 0;
}

std::optional<Rect> opaqueMiddle(const UiItem& item) {
    const auto* image = item.node->get<Image>();
    if (!image || !paintsOpaque(*image, item.opacity, item.transform) || image->sprite->opaqueInset <= 0)
        return {};
    const Rect rect = item.node->rect();
    const Insets& border = image->sprite->border;
    const float scale = image->borderScale, inset = image->sprite->opaqueInset * scale;
    // Borders that do not fit shrink, and so would their opaque part.
    if (rect.size().x < (border.left + border.right) * scale ||
        rect.size().y < (border.bottom + border.top) * scale)
        return {};
    // With an opaqueInset of 12 and a borderScale of 2, 24 come off each side: 200 by 100 leaves
    // 152 by 52.
    const Rect middle = item.transform.bounds({rect.min + Vec2(inset), rect.max - Vec2(inset)});
    return item.clip ? middle.intersection(*item.clip) : middle;
}

std::span<const UiItem> ScreenCover::uncovered(std::span<const UiItem> backToFront) {
    if (liveCount_ == 0) return backToFront;
    // Searches from the front; the covering item itself is kept, as it still has to be drawn.
    for (size_t i = backToFront.size(); i-- > 0;) {
        const auto* cover = backToFront[i].node->get<ScreenCover>();
        if (cover && cover->enabled() && backToFront[i].opacity >= 1) return backToFront.subspan(i);
    }
    return backToFront;
}

std::vector<WorldCover*>& WorldCover::live() {
    static std::vector<WorldCover*> covers;
    return covers;
}

std::optional<Rect> WorldCover::opaqueRect() const {
    const auto* image = node().get<Image>();
    const Affine transform = node().worldTransform();
    if (!image || !paintsOpaque(*image, 1, transform)) return {};
    // paintsOpaque was given an opacity of 1, so fading has to be looked for in the node and its
    // ancestors here. A Clip or Button on the way rules the cover out, whatever its state.
    for (const Node* at = &node(); at; at = at->parent()) {
        const auto* group = at->get<CanvasGroup>();
        if ((group && group->enabled() && group->alpha < 1) || at->get<Clip>() || at->get<Button>())
            return {};
    }
    Rect rect = node().rect();
    rect.max.y -= inset;
    if (rect.empty()) return {};
    return transform.bounds(rect);
}

Rect WorldCover::uncovered(const Rect& screen) {
    Rect shown = screen;
    for (const WorldCover* cover : live()) {
        const std::optional<Rect> opaque = cover->opaqueRect();
        // Only covers that span the full width and reach the bottom count, and the highest top
        // wins. On a screen from -960 to 960, one reaching up to 200 leaves 200 to 960.
        if (opaque && opaque->min.x <= screen.min.x && opaque->max.x >= screen.max.x &&
            opaque->min.y <= screen.min.y)
            shown.min.y = std::max(shown.min.y, opaque->max.y);
    }
    return shown;
}

} // namespace qv
