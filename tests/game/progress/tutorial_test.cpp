/*
 * Checks where the guide starts for a given save, which lobby buttons it lets a player reach at
 * each step, and how its hands and its arrow place themselves, follow and hide. Two tests call
 * static functions of TutorialSystem on plain values; the others run a whole game, driven by short
 * scripts given to play. The Tutorial fixture switches the guide on before the game boots, while
 * TutorialHand, built on it, switches it off again and points a hand or the arrow at controls of
 * its own. Tests about a player with a past first run an earlier launch, whose save the launch
 * under test then reads, so the order is earlier launch, options, boot, script.
 */
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/economy/upgrade_system.h"
#include "game/guns/gun_grades.h"
#include "game/guns/popup_gun_info.h"
#include "game/lobby/page_main.h"
#include "game/modes/speed_run_manager.h"
#include "game/modes/speed_run_screens.h"
#include "game/progress/daily_check_system.h"
#include "game/progress/popup_daily_check.h"
#include "game/progress/tutorial_overlay.h"
#include "game/progress/tutorial_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/ui/popup_game_exit.h"
#include "game/ui/ui_system.h"
#include "support/game_test.h"
#include "support/sent_events.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using Step = TutorialStep;
using testing::ElementsAre;

// The rows follow the order of the steps, and the first step whose work is undone wins. The second
// row has beaten challenges and owns a gun of grade 1, yet its Power level of 2 is short of 3, so
// it still starts at Upgrade.
TEST(TutorialStart, FollowsWhatThePlayerHasDone) {
    using P = TutorialSystem::Progress;
    // The designators have to keep the order in which Progress declares its fields, or the table
    // does not compile. Fields left out keep their defaults.
    const struct {
        P progress;
        Step start;
    } cases[] = {
        {P{}, Step::Upgrade},
        {P{.powerLv = 2, .challengeManager = true, .challengeStage = 3, .gunGrades = {1}}, Step::Upgrade},
        {P{.powerLv = 3, .challengeManager = false, .challengeStage = 3}, Step::Challenge},
        {P{.powerLv = 3, .challengeManager = true, .challengeStage = 0}, Step::Challenge},
        {P{.powerLv = 3, .challengeManager = true, .challengeStage = 1, .gunGrades = {0, -1, -1}},
         Step::GunOpen},
        {P{.powerLv = 3, .challengeManager = true, .challengeStage = 1, .gunGrades = {0, -1, 0}},
         Step::GunMerge},
        {P{.powerLv = 5, .challengeManager = true, .challengeStage = 2, .gunGrades = {1}, .unitCountLv = 0},
         Step::Rebirth},
        // Rebirth took the Power level back and the merged gun may have been merged on: the rest is done.
        {P{.powerLv = 0, .gunGrades = {0, 0}, .rebirthCount = 1, .unitCountLv = 0}, Step::UnitAdd},
        {P{.powerLv = 0, .rebirthCount = 1}, Step::UnitAdd},
        {P{.powerLv = 9, .challengeManager = true, .challengeStage = 4, .rebirthCount = 3, .unitCountLv = 1},
         Step::Done},
    };
    for (const auto& [progress, start] : cases)
        EXPECT_EQ(TutorialSystem::ResolveStartStep(progress), start)
            << "Power " << progress.powerLv << ", challenge " << progress.challengeStage << ", rebirths "
            << progress.rebirthCount;
}

// The result holds two indexes into the list, not grades.
TEST(TutorialMergePair, IsTheFirstTwoOfOneGrade) {
    using Pair = std::optional<std::pair<int, int>>;
    // Grades 0 and 1 both have a pair here, at 0 and 2 and at 1 and 3; the earlier one is taken.
    EXPECT_EQ(TutorialSystem::MergePair({0, 1, 0, 1}), Pair({0, 2}));
    // Two entries of -1 are no pair, although they are equal and come first. The two of grade 2,
    // at 1 and 4, are.
    EXPECT_EQ(TutorialSystem::MergePair({-1, 2, -1, 1, 2}), Pair({1, 4}));
    // Neither a list of different grades nor an empty one gives a pair, and the empty optional
    // keeps that apart from a pair at index 0.
    EXPECT_EQ(TutorialSystem::MergePair({0, 1, 2, -1}), std::nullopt);
    EXPECT_EQ(TutorialSystem::MergePair({}), std::nullopt);
}

class Tutorial : public GameTest {
protected:
    // Set in the constructor, which runs before SetUp, so a derived fixture can still change it
    // ahead of its boot.
    Tutorial() { options.guide = true; }

    static TutorialSystem& guide() { return GameRoot::Instance().tutorialSystem(); }
    // Dereferenced without a check, so call it only once the game has built the overlay.
    static PopupTutorialOverlay& overlay() { return *PopupTutorialOverlay::Get(); }
    static PageMain& page() { return *PageMain::find(); }

    // Waits for exactly this step, not for this one or a later one. A guide that has already moved
    // past it does not satisfy the wait.
    bool reachesStep(Step step) {
        return player().waitUntil([&] { return guide().currentStep() == step; });
    }
    // The step numbers of the guide's events, oldest first, so the last entry is the newest. An
    // event may carry its number as text or as a number; "4" and 4 both give 4.
    static std::vector<int> sentSteps() {
        std::vector<int> steps;
        for (const auto& sent : sentEvents("m_tutorial")) {
            const auto& sequence = sent.at("sequence");
            steps.push_back(sequence.is_string() ? std::stoi(sequence.get<std::string>())
                                                 : sequence.get<int>());
        }
        return steps;
    }
    // An earlier launch that leaves the Power upgrade at 3 or more, the challenge beaten and guns of these
    // grades.
    void playPastTheChallenge(std::vector<int> grades) {
        // The grades are captured by value along with the fixture. The same grade twice names the
        // same gun twice, so {0, 0} gives a player two equal guns that can be merged.
        runEarlierLaunch([this, grades] {
            std::string guns = "guns";
            for (const int grade : grades)
                guns += " " + std::to_string(GunGrades::GunsOfGrade(grade).front());
            play("money 1e5\nhold UpgradePower 0.5\n" + guns);
            SpeedRun_manager::setStage_Now(2);
            // Claims the day's gift here, so that a launch on the same day finds nothing to claim
            // and the daily check does not stand in the way of the guide.
            DailyCheckSystem& daily = GameRoot::Instance().dailyCheckSystem();
            daily.TryClaim(daily.CheckNum());
        });
    }
};

TEST_F(Tutorial, ANewPlayerSeesOnlyWhatTheGuideHasReached) {
    player().boot();
    // The gift popup has to be closed first, since it covers the buttons that are checked next.
    play("tap Gift1\ntap Close\nwait 1");
    EXPECT_EQ(guide().currentStep(), Step::Upgrade);
    EXPECT_TRUE(player().canReach("Settings") && player().canReach("Daily"));
    for (const char* hidden : {"Guns", "Challenge", "Rebirth", "Shop", "Missions", "Buffs", "Auto", "Piggy"})
        EXPECT_FALSE(player().canReach(hidden)) << hidden;
    EXPECT_FALSE(guide().IsCleared());
    // The numbers sent are the values of the steps themselves, so a lone 0 says that the guide has
    // announced Upgrade and nothing further.
    EXPECT_THAT(sentSteps(), ElementsAre(0));

    // The hand waits for the price, and leaves at the third level.
    EXPECT_FALSE(overlay().Hand_Challenge->node().activeSelf());
    play("money 1000\nwait 0.3");
    EXPECT_TRUE(overlay().Hand_Challenge->node().activeSelf());
    // Each press on the hand buys one Power level, from 0 to 3, and the third one completes the
    // step.
    play("follow-hand\nfollow-hand\nfollow-hand\nwait 0.3");
    EXPECT_EQ(UpgradeSystem::Lv_return(Upgrade_type::Power), 3);
    EXPECT_EQ(guide().currentStep(), Step::Challenge);
    EXPECT_FALSE(overlay().Hand_Challenge->node().activeSelf()) << "no round has been won yet";
}

// The hand has to give way to a popup without the guide losing its place, and has to work again
// when the popup is gone.
TEST_F(Tutorial, AHandWaitsWhileAPopupCoversWhatItPointsAt) {
    player().boot();
    ASSERT_TRUE(ui().isOpen<PopupDailyCheck>());
    // The money is enough for the upgrade, so the popup is the one thing left that can keep the
    // hand away.
    play("money 1000\nwait 1");
    EXPECT_FALSE(overlay().Hand_Challenge->node().activeSelf()) << "the gifts cover the Power button";
    EXPECT_EQ(guide().currentStep(), Step::Upgrade);
    play("tap Gift1\ntap Close\nwait 1");
    ASSERT_TRUE(overlay().Hand_Challenge->node().activeSelf());
    // With nothing else open, the back key raises the quit question; the next back closes it
    // again.
    play("back\nwait 1");
    ASSERT_TRUE(ui().isOpen<PopupGameExit>());
    EXPECT_FALSE(overlay().Hand_Challenge->node().activeSelf()) << "nor while the quit question shows";
    play("back\nwait 1\nfollow-hand");
    // One press bought one level, which shows that the hand that came back points at a working
    // button.
    EXPECT_EQ(UpgradeSystem::Lv_return(Upgrade_type::Power), 1);
}

TEST_F(Tutorial, AContentThatOpensBehindTheHiddenLobbyDoesNotHoldTheGuideBack) {
    boot();
    // The jump to stage 6 comes after the third level, when the guide already stands at Challenge.
    // It opens the Rebirth content while the lobby is out of sight.
    play("money 1000\nfollow-hand\nfollow-hand\nfollow-hand\nstage 6 1\nwait 6");
    ASSERT_EQ(guide().currentStep(), Step::Challenge);
    EXPECT_FALSE(player().canReach("Rebirth")) << "its presentation waits for the button";
    EXPECT_TRUE(overlay().Hand_Challenge->node().activeSelf());
    // The same hand is followed twice, once for each press on the way into the challenge.
    play("follow-hand Hand_Challenge\nfollow-hand Hand_Challenge");
    EXPECT_TRUE(ui().isOpen<PageSpeedRun>());
}

TEST_F(Tutorial, ALobbyBuiltAgainAfterTheChallengeShowsOnlyWhatTheGuideHasReached) {
    // A device this short of memory builds each page again at every open.
    options.device.memoryMb = 2000;
    boot();
    // Plays the guide from its start to the won challenge: three Power levels, both presses into
    // the challenge, a long wait for the win, then the exit from the win screen back to a newly
    // built lobby.
    play("money 1000\nfollow-hand\nfollow-hand\nfollow-hand\nwait 30\nfollow-hand Hand_Challenge\n"
         "follow-hand Hand_Challenge\nwait 40\ntap SpeedRunWin/Card/Body/Exit\nwait 1");
    ASSERT_EQ(guide().currentStep(), Step::GunOpen);
    for (const char* hidden : {"Shop", "Rebirth", "Missions", "Buffs"})
        EXPECT_FALSE(player().canReach(hidden)) << hidden;
    // The gun button opened while the lobby was away, and arrives now.
    EXPECT_TRUE(player().waitUntil([&] { return player().canReach("Guns"); }));
    EXPECT_TRUE(player().canReach("Settings") && player().canReach("Challenge"));
    play("follow-hand Hand_GunOpen");
    // This player owns no gun, so opening the grid leads on to buying one. With two guns of one
    // grade the same press leads to GunMerge instead.
    EXPECT_EQ(guide().currentStep(), Step::GunBuy);
}

TEST_F(Tutorial, TheRebirthEffectHidesTheHandsAndTheyComeBack) {
    boot();
    play("money 1000\nwait 0.3");
    TutorialHand_UI& hand = *overlay().Hand_Challenge;
    ASSERT_TRUE(hand.node().activeSelf());
    TutorialSystem::SetGuidePaused(true);
    // Nothing is played between the pause and this check, so the hand has to vanish within the
    // call itself. Its return, further down, is given some time.
    EXPECT_FALSE(hand.node().activeSelf());
    // The hand must also stay away while the game runs on, as the target it points at is still
    // there and affordable.
    play("wait 1");
    EXPECT_FALSE(hand.node().activeSelf());
    TutorialSystem::SetGuidePaused(false);
    play("wait 0.3");
    EXPECT_TRUE(hand.node().activeSelf());
}

TEST_F(Tutorial, ACompletedSaveNeverShowsTheGuide) {
    runEarlierLaunch([] { guide().SetCleared(); });
    player();
    // Counted before the boot and compared afterwards, rather than expected to be zero, because
    // the earlier launch may have sent steps of its own.
    const size_t sentBefore = sentSteps().size();
    boot();
    play("wait 1\nmoney 1000\nwait 1");
    EXPECT_TRUE(guide().IsCleared());
    EXPECT_EQ(guide().currentStep(), Step::Done);
    // Done is also where a finished guide ends, so this tells a guide that never began from one
    // that ran through.
    EXPECT_FALSE(guide().begun());
    EXPECT_EQ(sentSteps().size(), sentBefore);
    EXPECT_TRUE(player().canReach("Guns") && player().canReach("Shop") && player().canReach("Challenge"));
    EXPECT_FALSE(overlay().Hand_Challenge->node().activeSelf());
}

TEST_F(Tutorial, AMergedGunAndNoRebirthBeginAtTheRebirthWithTheWholeLobby) {
    // One gun of grade 1 has nothing to merge with, but its grade shows that a merge is behind the
    // player. With no rebirth yet, the guide starts at Rebirth.
    playPastTheChallenge({1});
    boot();
    ASSERT_TRUE(reachesStep(Step::Rebirth));
    play("wait 1");
    EXPECT_TRUE(player().canReach("Guns") && player().canReach("Shop") && player().canReach("Challenge"));
}

TEST_F(Tutorial, ADayLaterTheGiftClosedAtTheRebirthLeavesTheWholeLobby) {
    playPastTheChallenge({1});
    // The earlier launch claimed its gift on the day before, so moving the clock by a day makes
    // another one due.
    options.now = options.now.addSeconds(24 * 3600);
    player().boot();
    ASSERT_TRUE(reachesStep(Step::Rebirth));
    play("lobby\nwait 1");
    for (const char* shown : {"Settings", "Daily", "Guns", "Challenge", "Shop", "Missions"})
        EXPECT_TRUE(player().canReach(shown)) << shown;
}

TEST_F(Tutorial, TwoGunsToMergeWithTheGridClosedGoBackToTheGunButton) {
    playPastTheChallenge({0, 0});
    boot();
    ASSERT_TRUE(reachesStep(Step::GunOpen));
    // Two guns of grade 0 make GunMerge the start, and it is sent first. The grid is closed,
    // though, so the guide steps back to GunOpen, and that is the newest event.
    EXPECT_EQ(sentSteps().back(), static_cast<int>(Step::GunOpen));
    EXPECT_EQ(sentSteps().end()[-2], static_cast<int>(Step::GunMerge));
    // The gun button arrives with its name, not with the warning it holds for a player with no gun.
    play("expect Unlocked");
    EXPECT_EQ(player().visible("PopupContentsOpen/Trimmings/Feature").require<Text>().value(), "Guns");
    // What the guide had shown before the launch shows again: the daily check had nothing to claim.
    EXPECT_TRUE(
        player().waitUntil([&] { return player().canReach("Challenge") && player().canReach("Guns"); }));
    EXPECT_TRUE(player().canReach("Daily") && player().canReach("Settings"));
    EXPECT_FALSE(player().canReach("Shop") || player().canReach("Rebirth"));
    // Opening the grid and following the arrow merges the two guns, so the step for buying one is
    // not needed on the way to Rebirth.
    play("follow-hand Hand_GunOpen\nfollow-arrow\nwait 1");
    EXPECT_EQ(guide().currentStep(), Step::Rebirth);
}

TEST_F(Tutorial, TheMergeArrowStepsAsideWhileAPopupCoversTheGrid) {
    playPastTheChallenge({0, 0});
    boot();
    ASSERT_TRUE(reachesStep(Step::GunOpen));
    play("follow-hand Hand_GunOpen\nwait 1");
    const Node& arrow = overlay().ArrowMerge->node();
    ASSERT_TRUE(arrow.activeSelf());
    // Pressing a gun's card opens its details over the grid that the arrow points into.
    play("tap Card_1\nwait 0.5");
    ASSERT_TRUE(ui().isOpen<PopupGunInfo>());
    EXPECT_FALSE(arrow.activeSelf()) << "the gun's details cover the grid";
    // A second look after a longer wait: the arrow must not come back by itself under the popup,
    // and the step must not move on meanwhile.
    play("wait 1");
    EXPECT_FALSE(arrow.activeSelf());
    EXPECT_EQ(guide().currentStep(), Step::GunMerge);
    play("back\nwait 1");
    EXPECT_TRUE(arrow.activeSelf());
    play("follow-arrow\nwait 1");
    EXPECT_EQ(guide().currentStep(), Step::Rebirth);
}

TEST_F(Tutorial, AfterARebirthOnlyTheCatsUpgradeCanBeBoughtUntilItIs) {
    // Stage 6 is visited and then left for stage 1, like a player who has just been reborn. The
    // million rubies make sure that a purchase refused below is refused by the guide and not by
    // its price.
    playEarlierLaunch("stage 6 1\nstage 1 1\nrebirths 1\nrubies 1e6");
    boot();
    ASSERT_TRUE(reachesStep(Step::UnitAdd));
    play("wait 1\nfollow-hand Hand_Rebirth\ntap RubyPower/Buy\ntap RubyIncome/Buy");
    RebirthSystem& rebirth = *RebirthSystem::Sys();
    EXPECT_EQ(rebirth.GetLv(RebirthSystem::DamageNum), 0);
    EXPECT_EQ(rebirth.GetLv(RebirthSystem::MoneyNum), 0);
    EXPECT_FALSE(overlay().Hand_Rebirth->node().activeSelf()) << "it points into the popup now";

    // The cats' upgrade lifts the limit at once: the same press on RubyPower that bought nothing
    // before now buys a level, while the popup is still open.
    play("follow-hand Hand_UnitAdd\nwait 0.3\ntap RubyPower/Buy");
    EXPECT_EQ(rebirth.GetLv(RebirthSystem::UnitNum), 1);
    EXPECT_EQ(rebirth.GetLv(RebirthSystem::DamageNum), 1);
    EXPECT_EQ(guide().currentStep(), Step::UnitAdd) << "until the popup closes";
    play("tap Close");
    EXPECT_TRUE(reachesStep(Step::Done));
    EXPECT_TRUE(guide().IsCleared());
}

TEST_F(Tutorial, ThePanelsContentUnlockEndsAGuideUnderWay) {
    boot();
    play("money 1000\nwait 0.3");
    // Makes sure that a guide is really running, since one that never began would pass the checks
    // below as well.
    ASSERT_TRUE(guide().begun());
    guide().SetCleared();
    play("wait 0.5");
    EXPECT_EQ(guide().currentStep(), Step::Done);
    EXPECT_FALSE(overlay().Hand_Challenge->node().activeSelf());
    EXPECT_TRUE(player().canReach("Guns") && player().canReach("Shop"));
}

// Hands pointed at controls made for the test, on the overlay's own layer.
class TutorialHand : public Tutorial {
protected:
    // The guide is turned off before the boot, so that its own steps do not move or hide the hand
    // that a test has placed.
    void SetUp() override {
        options.guide = false;
        boot();
        hand = overlay().Hand_GunOpen;
    }

    // A new child of the panels at each call, kept by the overlay. Earlier controls stay where
    // they are, so a test should not place two on one spot.
    Node& control(Vec2 centre, Vec2 size) {
        // Over every screen, since a hand or the arrow shows only at what a press can reach.
        Node& made = overlay().node().find("ManagedPanels")->addChild("Control");
        made.setSizeDelta(size);
        made.setWorldPosition(centre);
        // Without a handler the control would take no press, and the hand would not show at it.
        made.add<PointerHandler>();
        return made;
    }
    // The picture is mirrored on the first child and not on the hand's own node. A negative x or y
    // means that it is flipped along that axis.
    Vec2 flipScale() const { return hand->node().children().front()->scale(); }
    // Where the fingertip rests, between pokes.
    Vec2 restingTip() const {
        // Works back from the node to the fingertip: the offset and the present poke are mirrored
        // like the picture and then taken off. With the node at x 100 and 30 for offset and poke
        // together, the tip is at 70, or at 130 when flipped.
        const Vec2 poke = TutorialHand_UI::PokeDir() * hand->pokeDistance * hand->PokeAmount();
        // Takes just the sign, as the size of the scale must not stretch the offset.
        const Vec2 signs(flipScale().x < 0 ? -1 : 1, flipScale().y < 0 ? -1 : 1);
        return hand->node().worldPosition() - (TutorialHand_UI::TipOffset + poke) * signs;
    }

    Ref<TutorialHand_UI> hand;
};

TEST_F(TutorialHand, MirrorsToStayOnTheScreen) {
    const Rect screen = GameRoot::Instance().MainCanvas->worldRect();
    hand->Show(&control({-100, 0}, {120, 120}));
    EXPECT_GT(flipScale().x, 0);
    EXPECT_GT(flipScale().y, 0);

    Node& right = control({200, 0}, {120, 120});
    hand->Show(&right);
    EXPECT_LT(flipScale().x, 0) << "it points from the left";
    right.addChild("Anchor").add<TutorialAnchor>().flip = TutorialAnchor::FlipMode::ForceRight;
    // The hand goes to another control in between, so that the second Show of the right one is a
    // change of target and its new anchor is taken into account.
    hand->Show(&control({200, 0}, {120, 120}));
    hand->Show(&right);
    EXPECT_GT(flipScale().x, 0);

    // The control reaches from 10 to 130 above the lower edge of the screen, which leaves no room
    // for a hand beneath it.
    hand->Show(&control({-100, screen.min.y + 70}, {120, 120}));
    EXPECT_LT(flipScale().y, 0) << "near the bottom it points down";
    EXPECT_GT(hand->node().worldPosition().y, screen.min.y + 70);
}

TEST_F(TutorialHand, RestsItsTipAtTheEdgeOfAWideLabelAndPokesIntoIt) {
    Node& wide = control({-100, 100}, {160, 100});
    Node& label = wide.addChild("Label");
    label.setSizeDelta({900, 60});
    label.add<Text>().setText("A long label that runs far past its button");
    // A cycle of 0 stops the poke, so that the position of the hand can be compared exactly
    // further down.
    hand->pokeCycle = 0;
    hand->Show(&wide);
    play("wait 0.1");
    const Vec2 tip = restingTip();
    // The tip may leave the button's centre for the edge of the label, but by no more than
    // MaxEdgeShift. The 0.01 allows for rounding.
    EXPECT_LE(distance(tip, wide.worldPosition()), TutorialHand_UI::MaxEdgeShift + 0.01f);
    EXPECT_GT(distance(tip, wide.worldPosition()), 60) << "not over the middle";
    const Vec2 still = hand->node().worldPosition();
    play("wait 0.4");
    EXPECT_EQ(hand->node().worldPosition(), still) << "no poke without a cycle";
    // The poke has to land on something that belongs to the button, be it the button itself or its
    // label beyond it.
    EXPECT_TRUE(wide.worldRect().contains(hand->PokePoint()) ||
                label.worldRect().contains(hand->PokePoint()));
}

TEST_F(TutorialHand, ItsCaptionMovesOffATextOfTheScreenBelow) {
    Node& target = control({-100, 0}, {120, 120});
    hand->Show(&target);
    const Node& caption = *hand->caption;
    const Rect first = caption.worldRect();
    // A text of the lobby where the caption first lay.
    Node& note = GameRoot::Instance().MainCanvas->addChild("Note");
    note.setSizeDelta(first.size());
    note.setWorldPosition(first.center());
    note.add<Text>().setText("Read me");
    // Shown once more, now that there is a text beneath, so that the caption has something to
    // avoid.
    hand->Show(&target);
    play("wait 0.05");
    // Measures the letters as drawn and not the text's whole box, which the caption may still
    // overlap where it is empty.
    const Rect ink = note.worldTransform().bounds(note.get<Text>()->inkRect());
    const Rect shared = caption.worldRect().intersection(ink);
    // Two areas overlap only where both sides of the shared one are positive; a shared edge has a
    // side of zero and is allowed.
    EXPECT_FALSE(shared.size().x > 0 && shared.size().y > 0) << "it still covers the text";
    EXPECT_TRUE(hand->node().activeSelf());
}

TEST_F(TutorialHand, FollowsItsTargetAndHidesWhenItGoes) {
    Node& target = control({-100, 0}, {120, 120});
    hand->Show(&target);
    const Vec2 before = hand->node().worldPosition();
    target.setWorldPosition({-100, 200});
    play("wait 0.05");
    // The target moved up by 200. The tolerance leaves room for the poke, which moves the hand
    // too.
    EXPECT_NEAR(hand->node().worldPosition().y - before.y, 200, 30);
    target.setActive(false);
    play("wait 0.05");
    EXPECT_FALSE(hand->node().activeSelf());
    // The hand lets go of the target as well as hiding, so it needs another Show to come back.
    EXPECT_EQ(hand->target(), nullptr);
}

TEST_F(TutorialHand, TheArrowLoopsBetweenTwoPlacesAndStopsWhenOneGoes) {
    TutorialArrow_UI& arrow = *overlay().ArrowMerge;
    Node& from = control({-200, 0}, {100, 100});
    Node& to = control({200, 300}, {100, 100});
    // With the guide off nothing else turns the arrow on, so the test does it before giving it its
    // two places.
    arrow.node().setActive(true);
    arrow.SetTargets(&from, &to);
    play("wait 0.2");
    EXPECT_NEAR(arrow.node().scale().x, arrow.scaleSmall, 0.01f) << "pressed at the first";
    play("wait 1.2");
    // The arrow is drawn beside its place by its offset, which is taken off before comparing.
    EXPECT_LT(distance(arrow.node().worldPosition() - arrow.offset, to.worldPosition()), 1);
    ASSERT_TRUE(arrow.looping());
    to.setActive(false);
    play("wait 0.4");
    EXPECT_FALSE(arrow.looping());
    // A place that comes back does not start the loop again by itself.
    to.setActive(true);
    play("wait 0.5");
    EXPECT_FALSE(arrow.looping()) << "until it is given its places again";
    // New places start the loop within the call, here in the opposite direction.
    arrow.SetTargets(&to, &from);
    EXPECT_TRUE(arrow.looping());
}

TEST_F(TutorialHand, TheOverlayOutlastsTheBackKeyAndSortsAbovePopups) {
    // The overlay is itself an open popup, so a back key pressed after the guns are left must not
    // pick it as the next one to close.
    play("tap Guns\nwait 0.5\nback\nwait 0.5\nback\nwait 0.5");
    EXPECT_TRUE(ui().isOpen<PopupTutorialOverlay>());
    const Node& panels = *overlay().node().find("ManagedPanels");
    EXPECT_EQ(panels.get<Canvas>()->sortingOrder, 24000);
}

} // namespace
} // namespace qv
