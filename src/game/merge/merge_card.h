#pragma once

#include "game/merge/drag_handle.h"

namespace qv {

class MergeGrid;

// The card of one place of a merge grid. The grid decides what a drag does; a collection's own card
// only dresses itself and answers a tap.
class MergeCard : public DragHandle {
public:
    // The saved number that it shows, and its place. Both -1 until the first Reload.
    int item() const { return item_; }
    int ListIndex() const { return listIndex_; }

    void Reload(int item, int listIndex);
    void SetFusionCandidate(bool on);
    void SetFusionAimed(bool on);
    void ClearFusionOutline();

    // Whether it covers a card at `position`, when both are trimmed by OverlapShrink on every side.
    bool overlaps(Vec2 position) const;

protected:
    MergeGrid& grid() const;

    float OverlapShrink = 40;
    bool swellsWhenAimed = true;
    FIELDS_WITH(DragHandle, OverlapShrink, swellsWhenAimed)

private:
    virtual void dress() = 0;

    bool holdsItem() const final { return item_ >= 0 && listIndex_ >= 0; }
    void pickedUp() final;
    void carried(Vec2 pointer) final;
    void dropped(Vec2 pointer) final;
    void dragCancelled() final;
    void refreshMarks() { showMarks(_isFusionCandidate || _isFusionAimed, _isFusionAimed); }

    int item_ = -1, listIndex_ = -1;
    bool _isFusionCandidate = false, _isFusionAimed = false;
};

} // namespace qv
