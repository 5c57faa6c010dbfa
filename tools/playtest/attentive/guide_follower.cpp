/*
 * Finds the tutorial hand or merge arrow that is showing, checks that a press there would land on
 * what it points at, and makes that tap or drag through the player. The finders return null for a
 * sign that is hidden or lacks a target. The functions that take a hand or an arrow dereference
 * its targets unchecked, so pass them only what a finder has just returned. One call of follow()
 * makes at most one gesture.
 */
#include "playtest/attentive/guide_follower.h"

#include "engine/ui/pointer.h"
#include "game/merge/merge_grid.h"
#include "game/progress/tutorial_overlay.h"

namespace qv::GuideFollower {
namespace {

// A press that lands on the control, or on a part of it. One that reaches only something holding the control,
// such as the panel around it, misses.
bool reaches(Vec2 point, const Node& target) {
    const Node* pressed = Pointer::targetAt(point);
    return pressed && pressed->isWithin(target);
}

} // namespace

TutorialHand_UI* shownHand(std::string_view name) {
    const PopupTutorialOverlay* overlay = PopupTutorialOverlay::Get();
    if (!overlay) return nullptr;
    // With several hands showing, the first in this order wins.
    for (TutorialHand_UI* hand :
         {overlay->Hand_Challenge.get(), overlay->Hand_GunOpen.get(), overlay->Hand_GunBuy.get(),
          overlay->Hand_Rebirth.get(), overlay->Hand_UnitAdd.get()})
        if (hand && hand->node().activeInHierarchy() && hand->target() &&
            (name.empty() || hand->node().name() == name))
            return hand;
    return nullptr;
}

TutorialArrow_UI* shownArrow() {
    const PopupTutorialOverlay* overlay = PopupTutorialOverlay::Get();
    TutorialArrow_UI* arrow = overlay ? overlay->ArrowMerge.get() : nullptr;
    return arrow && arrow->node().activeInHierarchy() && arrow->target0 && arrow->target1 ? arrow : nullptr;
}

bool handReaches(const TutorialHand_UI& hand) {
    return reaches(hand.PokePoint(), *hand.target());
}

// Both places show their grid: nothing has covered it.
bool arrowReaches(const TutorialArrow_UI& arrow) {
    // The press may land on anything within the same grid, not just on the place itself, so an
    // item lying there does not count as cover. A place outside a MergeGrid fails.
    const auto onGrid = [](const Node& place) {
        const MergeGrid* grid = place.findInParents<MergeGrid>();
        const Node* pressed = Pointer::targetAt(place.worldPosition());
        return grid && pressed && pressed->isWithin(grid->node());
    };
    return onGrid(*arrow.target0) && onGrid(*arrow.target1);
}

void tapHand(Player& player, const TutorialHand_UI& hand) {
    // The same point that handReaches() tests, so its answer holds for this press as long as no
    // frame passes in between.
    player.holdAt(hand.PokePoint(), 0);
}

void dragArrow(Player& player, const TutorialArrow_UI& arrow) {
    player.dragAt(arrow.target0->worldPosition(), arrow.target1->worldPosition());
}

bool follow(Player& player) {
    if (const TutorialHand_UI* hand = shownHand(); hand && handReaches(*hand)) {
        tapHand(player, *hand);
        return true;
    }
    // Also reached when a hand is showing but covered: it does not keep the arrow from its turn.
    if (const TutorialArrow_UI* arrow = shownArrow(); arrow && arrowReaches(*arrow)) {
        dragArrow(player, *arrow);
        return true;
    }
    return false;
}

} // namespace qv::GuideFollower
