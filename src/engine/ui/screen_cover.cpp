#include "engine/ui/screen_cover.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace qv {

REGISTER_COMPONENT(ScreenCover)
REGISTER_COMPONENT(WorldCover)

std::span<const UiItem> ScreenCover::uncovered(std::span<const UiItem> backToFront) {
    if (liveCount_ == 0) return backToFront;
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
    if (!image || !image->enabled() || !image->sprite || image->color.a < 1 || image->additive ||
        image->keepAspect || image->fill != Fill::None)
        return {};
    for (const Node* at = &node(); at; at = at->parent()) {
        const auto* group = at->get<CanvasGroup>();
        if ((group && group->enabled() && group->alpha < 1) || at->get<Clip>() || at->get<Button>())
            return {};
    }
    const Affine transform = node().worldTransform();
    if (transform.xAxis.y != 0 || transform.yAxis.x != 0 || transform.xAxis.x <= 0 || transform.yAxis.y <= 0)
        return {};
    Rect rect = node().rect();
    rect.max.y -= inset;
    if (rect.empty()) return {};
    return transform.bounds(rect);
}

Rect WorldCover::uncovered(const Rect& screen) {
    Rect shown = screen;
    for (const WorldCover* cover : live()) {
        const std::optional<Rect> opaque = cover->opaqueRect();
        if (opaque && opaque->min.x <= screen.min.x && opaque->max.x >= screen.max.x &&
            opaque->min.y <= screen.min.y)
            shown.min.y = std::max(shown.min.y, opaque->max.y);
    }
    return shown;
}

} // namespace qv
