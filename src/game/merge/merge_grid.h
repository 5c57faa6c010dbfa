#pragma once

#include "game/merge/merge_burst.h"
#include "game/merge/merge_card.h"
#include "game/save/saved_array.h"

namespace qv {

// A collection's places on screen, with one card for each. A card dropped on one of its grade merges into
// it, on another card takes its place, and anywhere else moves to the nearest free place.
//
// The grid changes the saved array in place and, merges apart, only by exchanging two entries, so no drag can
// make or lose an item. Each collection derives from it and supplies the policy below.
class MergeGrid : public Component {
public:
    // Rebuilds the cards from the save. A drag under way is cancelled.
    virtual void ReloadList();
    void AlignGrid();
    // Merges the dragged card `a` into `b`, unless either no longer matches the save.
    virtual void FuseItems(MergeCard& a, MergeCard& b);

    int SlotCount() const { return static_cast<int>(SlotTransforms.size()); }
    // Null, and zero, outside the grid.
    Node* GetSlotRect(int slot) const;
    Vec2 GetSlotPosition(int slot) const;
    // In the order of their places.
    const std::vector<Ref<MergeCard>>& ActiveItems() const { return activeItems_; }
    MergeCard* FindActiveItemAtSlot(int slot) const;
    void PlaySpawnBounceAtSlot(int slot);
    // For a collection's change event: -1 only reloads.
    void showArrival(int slot);

    // For the dragged card.
    virtual void pickUp(MergeCard& card);
    virtual void carry(MergeCard& card, Vec2 pointer);
    virtual void drop(MergeCard& card, Vec2 pointer);
    virtual void endDrag();

protected:
    // Where the item under a dropped card goes: to the place that the card left, or to the free place
    // nearest to its own, as a preview shows during the drag.
    enum class SwapRule { Exchange, Displace };

    explicit MergeGrid(SwapRule rule) : swapRule_(rule) {}
    void onCreate() override;

    virtual SavedArray<int>& places() const = 0;
    virtual int gradeOf(int item) const { return item; }
    // False for an item that swaps even with one of its own grade.
    virtual bool mayMerge(int place) const = 0;
    // Writes the merge and presents it, or refuses it. Either way it reloads the grid.
    virtual void merge(int from, int into) = 0;
    // Whatever travels with an item travels here.
    virtual void exchange(int a, int b) { std::swap(places()[a], places()[b]); }
    // An empty place that something else stands on, or -1. It is never free, but a card can swap with it.
    virtual int guestPlace() const { return -1; }
    virtual void swapWithGuest(int /*place*/) {}
    virtual bool isFree(int place) const { return places()[place] == -1; }
    // Tells the developer why a merge was dropped.
    virtual void warn(std::string_view message) const;

    // Those that have a frame.
    int placeCount() const { return std::min(places().count(), SlotCount()); }
    bool matchesSave(const MergeCard& card) const;
    bool canMerge(const MergeCard& a, const MergeCard& b) const;
    // Runs `write` unless another merge is being written: its popups and offers must not start a second.
    static bool underMergeGuard(const Callback& write);
    void celebrateMerge(const Node& at);
    void showMergedCard(int place);
    static void alertTopGrade();

    std::vector<Ref<MergeCard>> cards;
    // Their parent and the cards' parent share one rectangle, so positions in both compare.
    std::vector<Ref<Node>> SlotTransforms;
    Ref<MergeBurst> burst;
    FIELDS(cards, SlotTransforms, burst)

private:
    // The lowest place wins a tie; -1 when none is accepted.
    int nearestPlace(Vec2 point, const std::function<bool(int)>& accepts) const;
    int nearestFreePlace(Vec2 point, int vacated) const;
    void setFusionTarget(MergeCard& dragged, MergeCard* target);
    void setSwapTarget(const MergeCard& dragged, MergeCard* target);

    static inline bool _fusionInProgress = false;

    SwapRule swapRule_;
    std::vector<Ref<MergeCard>> activeItems_;
    Ref<MergeCard> _fusionTarget, _swapTarget;
    int _swapTargetDestSlot = -1;
    bool overGuest_ = false;
};

} // namespace qv
