/*
 * Shrinks the background by the height of the hidden section and shifts the nodes around it to
 * close up. Layout positions are captured on the first call and every later call starts from them,
 * so repeated calls don't add up.
 */
#include "game/ui/ui_collapse_section.h"

namespace qv {

REGISTER_COMPONENT(UICollapseSection)

void UICollapseSection::SetSectionVisible(bool visible) {
    if (!section || !background) return;
    if (!backgroundSize_) capture();

    background->setSizeDelta(*backgroundSize_);
    const float gap = visible ? 0 : std::max(section->size().y, 0.f), pivot = background->pivot().y;
    background->setSizeDelta(*backgroundSize_ - Vec2(0, gap));
    for (const Mover& mover : movers_) {
        if (!mover.node) continue;
        // With the pivot at 0.5 and a gap of 100, both edges move in by 50: nodes above go down
        // 50, those below go up 50. A child anchored to the background's top has already moved
        // down 50, so its share becomes 0.
        float share = mover.followsTop ? pivot - 1 : pivot;
        // The resize has already carried the background's own children along with their anchors.
        if (mover.node->parent() == background) share -= pivot - mover.node->anchorMin().y;
        mover.node->setPosition(mover.position + Vec2(0, share * gap));
    }
}

void UICollapseSection::capture() {
    backgroundSize_ = background->sizeDelta();
    for (Node* above : followTop)
        if (above) movers_.push_back({above, above->position(), true});
    for (Node* sibling : section->parent()->children())
        if (sibling != section && sibling != background &&
            !std::ranges::count(followTop, sibling, &Ref<Node>::get))
            movers_.push_back({sibling, sibling->position(), false});
}

} // namespace qv
