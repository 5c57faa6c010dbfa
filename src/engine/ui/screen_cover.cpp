#include "engine/ui/screen_cover.h"

namespace qv {

REGISTER_COMPONENT(ScreenCover)

std::span<const UiItem> ScreenCover::uncovered(std::span<const UiItem> backToFront) {
    if (liveCount_ == 0) return backToFront;
    for (size_t i = backToFront.size(); i-- > 0;) {
        const auto* cover = backToFront[i].node->get<ScreenCover>();
        if (cover && cover->enabled() && backToFront[i].opacity >= 1) return backToFront.subspan(i);
    }
    return backToFront;
}

} // namespace qv
