/*
 * Plays the adventure popup as a player would, by scripted taps, key presses and waits, then
 * checks both the texts on screen and the systems behind them. Tests start in the lobby, so that
 * console lines can put pets, cores or levels in place before the adventure opens. The waits give
 * popups and counters time to move before the next check. Where a test writes saved relics
 * directly, it raises the change event itself so that the screens follow.
 */
#include "engine/host/application.h"
#include "engine/host/window.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/adventure/adventure_screens.h"
#include "game/adventure/relic_screens.h"
#include "game/battle/boulder_manager.h"
#include "game/boot/game_root.h"
#include "game/pets/pet_system.h"
#include "game/save/adventure_data_model.h"
#include "game/ui/ui_system.h"
#include "support/game_test.h"

#include <tuple>

namespace qv {
namespace {

class AdventureScreens : public GameTest {
protected:
    void SetUp() override {
        boot();
        play("lobby");
    }
    void open() { play("adventure\nwait 1"); }
    std::string textOf(std::string_view target) { return player().visible(target).require<Text>().value(); }
    static AdventureSystem& adventure() { return *AdventureSystem::Sys(); }
    static PetSystem& pets() { return GameRoot::Instance().petSystem(); }
};

TEST_F(AdventureScreens, PetsGoByTapsAndComeBackWithTheirReward) {
    play("stock pets 5 2 7 0 3\nstock equipped 4 6\nadventure-level 4");
    open();
    // The party earns 20 cores an hour times the sum of 1 + grade / 10 over its pets. Grades 7 and
    // 6 on this one-hour map give 20 × (1.7 + 1.6) = 66.
    play("tap MapRow0/State/EnterAble/Send\nwait 0.5");
    // Two slots open at this level, filled with the best pets: grade 7 from the inventory and 6 equipped.
    EXPECT_EQ(textOf("Enter/Sheet/Rewards/CorePanel/CoreValue"), "66");
    // These taps swap the equipped pet of grade 6 for owned pet 0 of grade 5; owned pet 2 of grade
    // 7 keeps its place.
    play("tap Slot1\nwait 0.3\ntap Slot1\nwait 0.3\ntap Choice3\nwait 0.3\ntap Start\nwait 0.5");
    EXPECT_EQ(AdventureSystem::Ticket_Now(), 18);
    EXPECT_FALSE(pets().CanDispatchOwned(2));
    EXPECT_FALSE(pets().CanDispatchOwned(0));
    EXPECT_TRUE(pets().CanDispatchSelected(1)) << "the one taken out stays home";
    EXPECT_EQ(adventure().Map_Status_return(Map_Type::Forest, 0), Adventure_Map_Status::Entered);
    EXPECT_EQ(textOf("MapRow0/State/Entered/Remaining"), "1h 0m 0s");
    // The start was about half a second ago and the countdown still read the full hour. Past one
    // second it has to drop to 59m 59s.
    play("wait 0.6");
    EXPECT_EQ(textOf("MapRow0/State/Entered/Remaining"), "59m 59s");

    play("shift-clock 3600\nwait 1.5\ntap MapRow0/State/Finish/Claim\nwait 4");
    // The reward follows the party that was sent: 20 × (1.7 + 1.5) = 64, not the 66 first offered.
    EXPECT_EQ(AdventureSystem::CoreCount_return(0), 64);
    EXPECT_EQ(AdventureSystem::Exp(), 20);
    EXPECT_TRUE(pets().CanDispatchOwned(2));
    // Levels are shown one higher than they are stored, so level 4 here is stored as 3, and
    // Exp_balance[3] is 137.
    play("expect 20/137\ntap Ok\nwait 0.5");

    // A recall brings the pets home at once and pays nothing, and the tickets stay spent.
    play("tap MapRow1/State/EnterAble/Send\nwait 0.5\ntap Start\nwait 0.5\ntap "
         "MapRow1/State/Entered/Recall\nwait 0.8");
    // The Recall on the map row only opens this popup; its own Recall is what ends the expedition.
    play("tap PopupAdventureExit/Panel/Body/Recall\nwait 0.8");
    EXPECT_EQ(adventure().Map_Status_return(Map_Type::Forest, 1), Adventure_Map_Status::EnterAble);
    EXPECT_TRUE(pets().CanDispatchOwned(2));
    EXPECT_EQ(AdventureSystem::CoreCount_return(0), 64);
    EXPECT_EQ(AdventureSystem::Ticket_Now(), 16);
}

TEST_F(AdventureScreens, TheBackKeyClosesThePopupOnTopAndLeavesTheAdventureOpen) {
    // Twenty cores are the price of the single draw made further down.
    play("stock pets 3\ncores 20 0 0 0");
    // The round engine's adventure entry opens it once the content is open; the lobby has no button for it.
    Boulder_manager::Content_Btn_Adventure();
    play("wait 1");
    EXPECT_FALSE(player().findVisible("PopupAdventure"));
    play("stage 23 1\nwait 1");
    Boulder_manager::Content_Btn_Adventure();
    play("wait 1");
    play("tap MapRow0/State/EnterAble/Send\nwait 0.5\ntap Start\nwait 0.5\ntap Recall\nwait 0.8");
    ASSERT_TRUE(player().findVisible("PopupAdventureExit"));
    play("back\nwait 0.8");
    EXPECT_FALSE(player().findVisible("PopupAdventureExit"));
    EXPECT_TRUE(player().findVisible("MapRow0/State/Entered/Recall"));

    play("tap TabRelic\nwait 0.5\ntap Draw1\nwait 1");
    // The draw above has already opened the first popup, while the second needs its own tap inside
    // the loop. Relic0 must be reachable again after each back key, which shows that only the
    // popup was closed.
    for (const char* popup : {"PopupRelicDraw", "PopupRelicInfo"}) {
        if (std::string_view(popup) == "PopupRelicInfo") play("tap Relic0\nwait 0.8");
        ASSERT_TRUE(player().findVisible(popup));
        play("back\nwait 0.8");
        EXPECT_FALSE(player().findVisible(popup));
        EXPECT_TRUE(player().findVisible("Relic0")) << popup;
    }
}

TEST_F(AdventureScreens, ALongSlotListStillSpendsATicketOnlyPerPetSent) {
    // Unlock levels of zero open all five slots at the first level, and there are five pets to
    // fill them. A party still stops at three, so three tickets go: 20 - 3 = 17.
    adventure().Adventure_PetSlot_Unlock_Balance = {0, 0, 0, 0, 0};
    play("stock pets 5 2 7 0 3");
    open();
    play("tap MapRow0/State/EnterAble/Send\nwait 0.5\ntap Start\nwait 0.5");
    EXPECT_EQ(pets().GetLockedGrades(AdventureSystem::Adventure_GroupId(Map_Type::Forest, 0)).size(), 3u);
    EXPECT_EQ(AdventureSystem::Ticket_Now(), 17);
}

TEST_F(AdventureScreens, TheMapPictureShowsThePetsAtHomeAndNotThoseAway) {
    // The panel's picture as drawn, top row first.
    const auto picture = [&] {
        const Bitmap frame = captureFrame();
        const Rect shown = player().visible("Field/Map").worldRect();
        // Pixels per world unit. World y grows upward and bitmap rows grow downward, so the top
        // row comes from the rectangle's max.y.
        const float scale = frame.width / Screen::rect().size().x;
        const int left = roundToInt((shown.min.x - Screen::rect().min.x) * scale),
                  right = roundToInt((shown.max.x - Screen::rect().min.x) * scale),
                  top = roundToInt((Screen::rect().max.y - shown.max.y) * scale),
                  bottom = roundToInt((Screen::rect().max.y - shown.min.y) * scale);
        std::vector<std::uint8_t> pixels;
        // A pixel takes four bytes, hence the factor on both ends of each copied row.
        for (int y = top; y < bottom; ++y)
            pixels.insert(pixels.end(), frame.pixels.begin() + 4 * (y * frame.width + left),
                          frame.pixels.begin() + 4 * (y * frame.width + right));
        return pixels;
    };
    // A grade of -1 is an empty place, so nobody is at home, in the inventory or equipped.
    play("stock pets -1 -1 -1\nstock equipped -1 -1 -1");
    open();
    // This baseline is compared byte for byte with later captures, so the map itself has to look
    // the same from one opening to the next.
    const auto empty = picture();
    EXPECT_GT(std::ranges::count_if(empty, [](std::uint8_t byte) { return byte > 40; }), 1000) << "the map";

    play("back\nwait 1\nstock pets 3");
    open();
    EXPECT_FALSE(picture() == empty);
    play("tap MapRow0/State/EnterAble/Send\nwait 0.5\ntap Start\nwait 0.5");
    // The last comparison means something only if the one pet has really left, so the test stops
    // here otherwise.
    ASSERT_FALSE(pets().CanDispatchOwned(0));
    EXPECT_TRUE(picture() == empty);
}

TEST_F(AdventureScreens, TooFewTicketsRefuseTheStartAndTheClockRechargesThem) {
    play("stock pets 3 3\ntickets 0");
    open();
    play("tap MapRow0/State/EnterAble/Send\nwait 0.5\ntap Start\nwait 0.5");
    EXPECT_FALSE(adventure().is_Entered_return(Map_Type::Forest, 0));
    EXPECT_TRUE(player().findVisible("Enter/Sheet/Start")) << "the choice stays open";
    EXPECT_EQ(AdventureSystem::Ticket_Now(), 0);
    play("tap CloseEnter\nwait 0.3");
    // Starts the recharge interval now, so that 14400 seconds, one interval of four hours, bring
    // exactly one ticket.
    AdventureSystem::Data().LastTicketCharge = AdventureSystem::Now();
    play("shift-clock 14400\nwait 1.2\nexpect 1/20");
    // The clock now stands before the last charge, and that negative time must not take the ticket
    // back.
    play("shift-clock -60\nwait 1.2\nexpect 1/20");
}

TEST_F(AdventureScreens, ALevelOpensMapsAndSlots) {
    play("stock pets 1 2 3 4");
    open();
    play("expect Opens at Lv.3");
    // Pays for exactly two levels, 50 and then 73. The stored level becomes 2, which the screen
    // shows as Lv.3.
    adventure().Exp_Get(50 + 73);
    // The experience was given past the screen, so the test leaves the tab and returns before it
    // reads the new level.
    play("tap TabRelic\nwait 0.3\ntap TabExpedition\nwait 0.5\nexpect Lv.3\nexpect-no Opens at Lv.3");
    play("tap MapRow1/State/EnterAble/Send\nwait 0.5");
    EXPECT_EQ(textOf("Enter/Sheet/Rewards/ExpPanel/ExpValue"), "20");
}

TEST_F(AdventureScreens, TheRewardFillsLevelByLevelAndTheTopSaysMax) {
    // Both formats name hours, minutes and seconds, but the ticket one drops the seconds from an
    // hour up: 3605 seconds read 1h 0m 5s in one and 1h 0m in the other.
    for (const auto& [seconds, countdown, cooltime] :
         {std::tuple(3605, "1h 0m 5s", "1h 0m"), std::tuple(123, "2m 3s", "2m 3s"), std::tuple(9, "9s", "9s"),
          std::tuple(-4, "0s", "0s")}) {
        // Only the ticket format is asked about time below zero, which it shows as 0s.
        if (seconds >= 0) {
            EXPECT_EQ(Adventure_Map_info_item::FormatDuration(TimeSpan::fromSeconds(seconds)), countdown);
        }
        EXPECT_EQ(Adventure_Ticket_UI::Format_Cooltime(TimeSpan::fromSeconds(seconds)), cooltime);
    }
    open();
    // The last two arguments are the level and experience before the reward. From level 0, 180 -
    // 50 - 73 leaves 57 of the 102 that level 2 needs, shown as Lv.3.
    Adventure_Panel::Instance->Reward_Popup_Open(Map_Type::Forest, 10, 180, 0, 0);
    play("wait 0.6\nexpect Lv.1\nwait 5\nexpect Lv.3\nexpect 57/102\ntap Ok\nwait 0.5");
    // Stored level 15 is the top and has no next step, so the popup shows 0/1 however much
    // experience came in.
    Adventure_Panel::Instance->Reward_Popup_Open(Map_Type::Forest, 10, 50, 15, 0);
    play("wait 3\nexpect Lv.16\nexpect 0/1\ntap Ok\nwait 0.5");

    play("adventure-level 16\ntap TabRelic\nwait 0.3\ntap TabExpedition\nwait 0.5\nexpect Lv.16\nexpect Max");
}

TEST_F(AdventureScreens, RelicsAreDrawnRevealedAndUpgradedByTaps) {
    play("cores 25 230 15 0");
    open();
    // A refused draw opens no popup, so its close button must stay hidden.
    play("tap TabRelic\nwait 0.5\ntap Draw10\nwait 0.5\nexpect-hidden CloseDraw");
    EXPECT_EQ(AdventureSystem::CoreCount_return(0), 25) << "ten cost 200";
    play("tap Draw1\nwait 1\ntap CloseDraw\nwait 0.5");
    EXPECT_EQ(AdventureSystem::CoreCount_return(0), 5);

    // Mode1 switches to the second core type, whose 230 cores cover the 200 and whose relics are 5
    // to 9.
    play("tap Mode1\ntap Draw10\nwait 0.35");
    EXPECT_TRUE(player().findVisible("Many/Card0"));
    EXPECT_FALSE(player().findVisible("Many/Card9")) << "the cards turn one by one";
    play("wait 1\ntap CloseDraw\nwait 0.5");
    int copies = 0;
    // The first draw of a relic unlocks it without adding a copy, so the unlock counts as one
    // here.
    for (int i = 5; i < 10; ++i)
        copies += RelicSystem::Data().Relics[i].Count + RelicSystem::Data().Relics[i].IsUnlock;
    EXPECT_EQ(copies, 10);

    // The fields are level, copies and unlocked. Level 0 costs 2 copies and level 1 costs 4, hence
    // 2/2 before the upgrade and 0/4 after it.
    RelicSystem::Data().Relics[5] = {0, 2, true};
    RelicSystem::OnRelicChanged().raise();
    play("tap Relic5\nwait 0.8\nexpect 2/2\nexpect 5%\ntap Upgrade\nwait 0.3\nexpect Lv.2\nexpect 0/4");
    EXPECT_EQ(RelicSystem::Data().Relics[5].Lv, 1);
}

TEST_F(AdventureScreens, ARelicAtItsTopSaysMaxOnItsCardAndInItsDetails) {
    open();
    play("tap TabRelic\nwait 0.5");
    const Relic_Info& relic = RelicSystem::Sys()->Relic_list[5];
    const int top = RelicSystem::MaxLv_return(relic.Type);
    const auto fraction = [&](std::string_view bar) {
        return player().visible(bar).require<ProgressBar>().fraction();
    };
    const auto upgradeColour = [&] { return player().visible("Upgrade").require<Image>().color; };

    // One level below the top with exactly the price in copies: the upgrade is possible, and its
    // button gives the colour to compare with.
    RelicSystem::Data().Relics[5] = {top - 1, RelicSystem::Relic_UpgradePrice_return(top - 1), true};
    RelicSystem::OnRelicChanged().raise();
    play("tap Relic5\nwait 0.8");
    const Color able = upgradeColour();
    play("back\nwait 0.5");

    // At the top with copies to spare, so that only the level can be what stops the upgrade.
    RelicSystem::Data().Relics[5] = {top, RelicSystem::Relic_UpgradePrice_return(top) + 5, true};
    RelicSystem::OnRelicChanged().raise();
    play("wait 0.2");
    EXPECT_EQ(textOf("Relic5/Owned/Copy/Copies"), "Max");
    // The two bars differ at the top: the card's is empty, the one in the details is full.
    EXPECT_EQ(fraction("Relic5/Owned/Copy"), 0);
    EXPECT_TRUE(player().findVisible("Relic5/Owned/Alert")) << "the copies cover the price";
    play("tap Relic5\nwait 0.8");
    EXPECT_EQ(textOf("RelicCopies"), "Max");
    EXPECT_EQ(fraction("CopyBar"), 1);
    EXPECT_NE(upgradeColour(), able);
    play("tap Upgrade\nwait 0.3");
    EXPECT_EQ(RelicSystem::Data().Relics[5].Lv, top);
}

} // namespace
} // namespace qv
