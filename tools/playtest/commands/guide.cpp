/*
 * Follows the tutorial's hand and arrow as a player would, and checks which step the guide has
 * reached. Each command waits a limited time for what it needs and fails with a message if it does
 * not come. Before tapping or dragging, it makes sure that the press would reach what the guide
 * points at, so a covered target is reported instead of pressed.
 */
#include "engine/ui/pointer.h"
#include "game/boot/game_root.h"
#include "game/progress/tutorial_overlay.h"
#include "game/progress/tutorial_system.h"
#include "playtest/attentive/guide_follower.h"
#include "playtest/command.h"

namespace qv {
namespace {

// The limit of each single wait; following a hand has two, so it can take twice as long.
constexpr double lookSeconds = 10;

void followHand(Player& player, const Arguments& arguments) {
    const std::string_view name = arguments.count() > 0 ? arguments.word(0) : "";
    TutorialHand_UI* hand = nullptr;
    // The condition also stores the hand it finds, so the pointer is set once the wait succeeds.
    if (!player.waitUntil([&] { return (hand = GuideFollower::shownHand(name)) != nullptr; }, lookSeconds))
        fail("no hand{}{} shows", name.empty() ? "" : " ", name);
    // A player waits for a screen that covers everything a moment, such as the loading of a new stage.
    player.waitUntil(
        [&] { return (hand = GuideFollower::shownHand(name)) && GuideFollower::handReaches(*hand); },
        lookSeconds);
    // The wait above looks the hand up afresh at every check, so it may have become null. Its
    // result is left unused because the two tests from here on tell a vanished hand from a covered
    // one.
    if (!hand) fail("{} went before it could be followed", name.empty() ? "the hand" : name);
    if (!GuideFollower::handReaches(*hand)) {
        // Looks up what lies under the poke point, to name it in the message; it can be nothing at
        // all.
        const Node* pressed = Pointer::targetAt(hand->PokePoint());
        fail("{} points at {}, but a press there reaches {}", hand->node().name(), hand->target()->path(),
             pressed ? pressed->path() : "nothing");
    }
    GuideFollower::tapHand(player, *hand);
}

void followArrow(Player& player, const Arguments&) {
    TutorialArrow_UI* arrow = nullptr;
    if (!player.waitUntil([&] { return (arrow = GuideFollower::shownArrow()) != nullptr; }, lookSeconds))
        fail("the merge arrow does not show");
    // Checked once, with no second wait as for the hand, so the arrow's places must be free as
    // soon as it shows.
    if (!GuideFollower::arrowReaches(*arrow)) fail("the merge arrow's places are covered");
    GuideFollower::dragArrow(player, *arrow);
}

void expectStep(Player& player, const Arguments& arguments) {
    const auto wanted = parseEnum<TutorialStep>(arguments.word(0));
    if (!wanted) fail("there is no step {}", arguments.word(0));
    // Being at the wanted step is not enough: it must also have begun, unless the guide is
    // cleared.
    const TutorialSystem& guide = GameRoot::Instance().tutorialSystem();
    if (!player.waitUntil(
            [&] { return guide.currentStep() == *wanted && (guide.begun() || guide.IsCleared()); },
            lookSeconds))
        fail("the guide is at {}, not {}", enumName(guide.currentStep()), arguments.word(0));
}

const Command followHandCommand("follow-hand [HAND]",
                                "tap where the guide's hand (or that hand) pokes, once it shows; it must hit "
                                "what the hand points at",
                                followHand);
const Command followArrowCommand("follow-arrow", "drag along the guide's merge arrow, once it shows",
                                 followArrow);
const Command expectStepCommand("expect-step STEP", "the guide is at STEP (Upgrade … Done) within 10 seconds",
                                expectStep);

} // namespace
} // namespace qv
