/*
 * Passes a card's drag to the MergeGrid above it, and keeps the two flags behind its fusion marks.
 * A drag needs that grid, since grid() fails without one.
 */
#include "game/merge/merge_card.h"

#include "game/merge/merge_grid.h"

namespace qv {

MergeGrid& MergeCard::grid() const {
    if (auto* grid = node().findInParents<MergeGrid>()) return *grid;
    fail("{} is not in a merge grid", node().path());
}

void MergeCard::Reload(int item, int listIndex) {
    item_ = item;
    listIndex_ = listIndex;
    ClearFusionOutline();
    dress();
}

void MergeCard::SetFusionCandidate(bool on) {
    _isFusionCandidate = on;
    refreshMarks();
}

void MergeCard::SetFusionAimed(bool on) {
    // Swells only on a change, so a repeated call does not restart the animation.
    if (std::exchange(_isFusionAimed, on) != on && swellsWhenAimed) swell(on);
    refreshMarks();
}

void MergeCard::ClearFusionOutline() {
    _isFusionCandidate = false;
    SetFusionAimed(false);
}

bool MergeCard::overlaps(Vec2 position) const {
    // With a size of 200 and a shrink of 40 the reach is 120: cards 119 apart overlap, cards 120
    // apart do not.
    const Vec2 gap = node().position() - position, reach = node().size() - 2 * OverlapShrink;
    return std::abs(gap.x) < reach.x && std::abs(gap.y) < reach.y;
}

void MergeCard::pickedUp() {
    grid().pickUp(*this);
}

void MergeCard::carried(Vec2 pointer) {
    grid().carry(*this, pointer);
}

void MergeCard::dropped(Vec2 pointer) {
    grid().drop(*this, pointer);
}

void MergeCard::dragCancelled() {
    grid().endDrag();
}

} // namespace qv
