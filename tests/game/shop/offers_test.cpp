/*
 * Tests two limited offers, the step-up sold in a fixed order over seven days and the weekly guns
 * that change on Monday, through their cards, popups and purchases. A purchase touches gems, gun
 * slots and stored records at once, so the tests check these side by side. Time moves by waiting
 * or by advancing the game clock, and the starting date is set in a constructor where the weekday
 * matters. The killed launches run in a forked child, and the parent then starts the game on the
 * same data folder to see what was kept.
 */
#include "engine/host/clocks.h"
#include "engine/ui/text.h"
#include "game/boot/time_system.h"
#include "game/guns/gun_item_list.h"
#include "game/guns/gun_system.h"
#include "game/shop/popup_step_up.h"
#include "game/shop/step_up_gun_card.h"
#include "game/shop/step_up_system.h"
#include "game/shop/weekly_gun_system.h"
#include "game/ui/ui_system.h"
#include "support/shop_test.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace qv {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Offers : public ShopTest {
protected:
    GunSystem& guns() { return GameRoot::Instance().gunSystem(); }
    std::vector<int> owned() {
        // Copies the first five slots, where -1 is an empty one, so the result does not follow
        // later changes. The list must hold at least five entries.
        return std::vector<int>(guns().Owned_Gun_list().begin(), guns().Owned_Gun_list().begin() + 5);
    }
    StepUpGunCard& card() { return *player().visible("Grid/Cards/StepUp").get<StepUpGunCard>(); }

    // Collects a gun of the offer's grade, and opens the gun screen, which introduces the offer once.
    void meetTheStepUp() {
        // The order matters: collecting the guns makes the introduction due, with the full seven
        // days left, and opening the gun screen shows it and starts the offer.
        reachLobby();
        play("guns 12 3 4");
        EXPECT_TRUE(StepUpSystem::ShouldShowIntro());
        EXPECT_EQ(StepUpSystem::RemainDuration(), TimeSpan::fromDays(7));
        player().tap("Guns");
        player().wait(2);
        player().expect("A new offer has arrived!");
        EXPECT_TRUE(StepUpSystem::IsStarted());
        EXPECT_FALSE(StepUpSystem::ShouldShow());
        // ShouldShow stays false while the introduction is open. Tapping the dimmed area closes
        // it, and the tests carry on with the offer running.
        player().tap("PopupStepUp/Dim");
        player().wait(1);
    }
};

TEST_F(Offers, TheStepUpIsIntroducedOnceSoldInOrderAndEndsWhenBoughtOut) {
    meetTheStepUp();
    ASSERT_TRUE(StepUpSystem::ShouldShow());
    // The guns 12, 3 and 4 fill slots 0 to 2, so the card takes slot 3, the first free one, and
    // reserves it.
    EXPECT_EQ(card().SlotIndex, 3);
    EXPECT_TRUE(GunSystem::IsReservedSlot(3));
    // A few seconds of the seven days are gone, and the label rounds down.
    player().expect("6D 23H");

    const int gems = CurrencySystem::Dia();
    player().tap("Grid/Cards/StepUp");
    answerSheet();
    EXPECT_EQ(CurrencySystem::Dia(), gems + 300);
    EXPECT_THAT(owned(), ElementsAre(12, 3, 4, 12, -1)) << "the gun lands where the card stood";
    EXPECT_THAT(shopData().StepUpPurchased, ElementsAre(true, false, false));
    EXPECT_EQ(GunSystem::PendingGrantSlot, -1);
    // Step 2 is on sale: the card gives its slot back, the button stays.
    EXPECT_FALSE(card().IsCardShown());
    EXPECT_EQ(GunSystem::ReservedSlot, -1);
    EXPECT_TRUE(player().findVisible("Offer/OfferButton"));

    // Out of order, refused with no charge.
    StepUpSystem::Purchase(2, InAppPurchaseLocation::StepUpBanner, {}, [this] { ++failed; });
    // Steps count from 0: step 0 is bought, step 2 was asked for, and step 1 stays the one on
    // sale.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(StepUpSystem::CurrentPurchasableStep(), 1);

    // A second completion of a bought step grants nothing.
    EXPECT_TRUE(shop().ApplyPurchase("quarvell_stepup_1"));
    EXPECT_EQ(CurrencySystem::Dia(), gems + 300);

    player().tap("Offer/OfferButton");
    player().wait(1);
    player().tap("StepRow1/Buy");
    answerSheet();
    player().wait(2.5);
    player().tap("StepRow2/Buy");
    answerSheet();
    EXPECT_TRUE(StepUpSystem::IsAllPurchased());
    EXPECT_FALSE(StepUpSystem::ShouldShow());
    EXPECT_EQ(CurrencySystem::Dia(), gems + 300 + 900 + 2400);
    // Three sales are counted, so neither the refused step nor the repeated completion added one.
    EXPECT_EQ(ShopSystem::PurchaseCount(), 3);
    player().lobby();
    EXPECT_FALSE(player().findVisible("Offers/StepUp"));
}

TEST_F(Offers, TheStepUpEndsOnTheGameClockAndAFullInventoryIsToldSo) {
    meetTheStepUp();
    player().lobby();
    player().expect("6D 23H");
    player().tap("Offers/StepUp");
    player().wait(1);
    player().expect("6d 23h 59m");
    player().lobby();

    std::string full = "guns";
    // Every slot is taken, so the gun would have nowhere to go. The purchase ends in the failure
    // callback and a message.
    for (int slot = 0; slot < GunSystem::InventorySize; ++slot) full += " 3";
    play(full);
    StepUpSystem::Purchase(0, InAppPurchaseLocation::StepUpHud, {}, [this] { ++failed; });
    EXPECT_EQ(failed, 1);
    player().expect("Make room in your slots first.");

    // A week on, the greetings of a new day aside, the button goes at the next second after the end.
    player().clock().advance(7 * 86400 - 20);
    player().wait(1);
    player().lobby();
    // The jump stops 20 seconds short of seven days, and some seconds had already been played, so
    // a little less than 20 remain. The offer is still running here and ends within the next wait.
    ASSERT_FALSE(StepUpSystem::IsExpired());
    EXPECT_TRUE(player().findVisible("Offers/StepUp"));
    player().wait(20);
    EXPECT_TRUE(StepUpSystem::IsExpired());
    EXPECT_FALSE(player().findVisible("Offers/StepUp"));
}

TEST_F(Offers, TheCardMovesLikeAGunAndAnExpiryDuringADragDropsNothing) {
    meetTheStepUp();
    player().drag("Grid/Cards/StepUp", "Slot0");
    // Before the drag the slots read 12, 3, 4, -1, -1. The card itself is no gun, so the slot it
    // stands on reads -1.
    EXPECT_THAT(owned(), ElementsAre(-1, 3, 4, 12, -1)) << "the gun under the card takes the card's old slot";
    EXPECT_EQ(card().SlotIndex, 0);
    EXPECT_TRUE(GunSystem::IsReservedSlot(0));
    // A gun dropped on the card swaps places with it.
    const Node& gun = Gun_Item_List::Instance->FindActiveItemAtSlot(1)->node();
    player().dragAt(*Player::touchPoint(gun), *Player::touchPoint(card().node()));
    player().wait(0.5);
    // Gun 3 moves from slot 1 to slot 0, where the card stood, and the card takes slot 1.
    EXPECT_THAT(owned(), ElementsAre(3, -1, 4, 12, -1));
    EXPECT_EQ(card().SlotIndex, 1);
    EXPECT_TRUE(GunSystem::IsReservedSlot(1));

    // The offer ends while the card is in the hand: it hides, and the drag ends with it.
    const Vec2 at = *Player::touchPoint(card().node());
    // The pointer events are sent one by one because the drag has to stay open while the offer
    // runs out; player().drag would finish the whole gesture.
    card().onPointerDown({at, at});
    card().onBeginDrag({at + Vec2{200, 0}, at, {200, 0}, true});
    EXPECT_TRUE(card().IsDragging());
    GameRoot::Instance().stepUpSystem().Cheat_SetRemain(0.5f);
    // Long enough for the half second left and for the next once-a-second check after it.
    player().wait(1.5);
    EXPECT_FALSE(card().IsCardShown());
    EXPECT_FALSE(card().IsDragging());
    // The finger lifts after the drag has already ended. These late events must move no gun,
    // reserve no slot and buy nothing.
    card().onEndDrag({at + Vec2{200, 0}, at, {0, 0}, true});
    card().onPointerUp({at, at});
    EXPECT_THAT(owned(), ElementsAre(3, -1, 4, 12, -1));
    EXPECT_EQ(GunSystem::ReservedSlot, -1);
    EXPECT_EQ(ShopSystem::PurchaseCount(), 0);
}

class WeeklyShop : public Offers {
protected:
    // A Sunday, ten minutes before the week turns. It is set in the constructor so that the first
    // launch already starts at this time.
    WeeklyShop() { options.now = DateTime::of(2024, 1, 7, 23, 50); }
};

TEST_F(WeeklyShop, SellsEachSlotToItsLimitAndStartsAgainOnMonday) {
    reachLobby();
    EXPECT_FALSE(WeeklyGunSystem::ShouldShow());
    // Without guns the weekly shop stays hidden. With 15, 3 and 4 collected it appears, and slot 0
    // sells gun 15 this week.
    play("guns 15 3 4");
    player().wait(1);
    ASSERT_TRUE(WeeklyGunSystem::ShouldShow());
    // Sunday belongs to the week that began on the Monday before.
    EXPECT_EQ(WeeklyGunSystem::WeekStart(TimeSystem::GetCurTime()), DateTime::of(2024, 1, 1));
    EXPECT_EQ(WeeklyGunSystem::WeekIndex(), 0);
    EXPECT_EQ(WeeklyGunSystem::GunOf(0), 15);
    EXPECT_EQ(WeeklyGunSystem::LimitOf(0), 2);

    player().tap("Offers/Weekly");
    player().wait(1);
    player().expect("0h 09m");
    player().expect("2 / 2");
    player().tap("WeeklySlot0/Buy");
    answerSheet();
    player().expect("1 / 2");
    player().tap("WeeklySlot0/Buy");
    answerSheet();
    EXPECT_FALSE(WeeklyGunSystem::IsPurchasable(0));
    EXPECT_TRUE(player().findVisible("WeeklySlot0/SoldOut"));
    // Both guns went to the first free slots, 3 and 4.
    EXPECT_THAT(owned(), ElementsAre(15, 3, 4, 15, 15));
    EXPECT_THAT(shopData().WeeklyGunPurchaseCounts, ElementsAre(2, 0, 0));
    const int coins = CurrencySystem::PetCoin();

    // Monday 00:00: new guns, the counts start again, and a popup left open follows within a second.
    player().clock().advance(10 * 60);
    player().wait(1.2);
    EXPECT_EQ(WeeklyGunSystem::WeekIndex(), 1);
    EXPECT_THAT(shopData().WeeklyGunPurchaseCounts, ElementsAre(0, 0, 0));
    EXPECT_EQ(WeeklyGunSystem::GunOf(0), 16);
    player().expect("2 / 2");
    player().tap("WeeklySlot0/Buy");
    answerSheet();
    EXPECT_EQ(CurrencySystem::PetCoin(), coins + 300);
    // The new week's gun lands in the sixth slot, index 5, which owned() does not cover.
    EXPECT_EQ(guns().Owned_Gun_list()[5], 16);
}

TEST(WeeklyGunRules, TheWeekStartsOnMondayAndEveryDayBelongsToOne) {
    // The cases take the last minute of a Sunday, midnight on Monday itself, a midweek noon whose
    // time is dropped, and Sundays whose week began in an earlier month.
    const std::pair<DateTime, DateTime> cases[] = {
        {DateTime::of(2024, 1, 7, 23, 59), DateTime::of(2024, 1, 1)},
        {DateTime::of(2024, 1, 8), DateTime::of(2024, 1, 8)},
        {DateTime::of(2024, 1, 10, 12), DateTime::of(2024, 1, 8)},
        {DateTime::of(2023, 12, 31, 8), DateTime::of(2023, 12, 25)},
        {DateTime::of(2026, 3, 1), DateTime::of(2026, 2, 23)},
    };
    for (const auto& [time, start] : cases)
        EXPECT_EQ(WeeklyGunSystem::WeekStart(time), start) << time.unixSeconds();
}

// A launch that buys the first step and is killed when the log says where.
class KilledStepUp : public Offers, public testing::WithParamInterface<const char*> {};

TEST_P(KilledStepUp, IsGrantedOnceOverTheLaunchesThatFollow) {
    // Output still in the stdio buffers would be copied into the child by fork and could appear
    // twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const std::string line(GetParam());
        // SIGKILL cannot be caught, so no destructor or late save runs after the matching line, as
        // when the system ends the app.
        setLogSink([line](LogLevel, std::string_view message) {
            if (message.find(line) != std::string_view::npos) raise(SIGKILL);
        });
        guarded("the killed launch", [&] {
            meetTheStepUp();
            // The child's memory is lost with it, so the number goes through a file. The temporary
            // stream closes at the end of this statement, before the purchase can kill the
            // process.
            std::ofstream(dataDir.path() + "/gems-before") << CurrencySystem::Dia();
            player().tap("Grid/Cards/StepUp");
            answerSheet();
        });
        // Reached when no log line matched. A normal exit makes WIFSIGNALED false in the parent,
        // and _exit keeps the child from running the test program's own shutdown.
        _exit(3);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the launch was not killed at '" << GetParam() << "'";
    // Stays at -1 if the file does not exist, so the assertion below stops the test before it
    // compares gems.
    int before = -1;
    std::ifstream(dataDir.path() + "/gems-before") >> before;
    ASSERT_GE(before, 0);

    reachLobby();
    player().wait(2);
    EXPECT_EQ(CurrencySystem::Dia(), before + 300);
    EXPECT_THAT(shopData().StepUpPurchased, ElementsAre(true, false, false));
    // One gun 12 comes from meetTheStepUp and one from the purchase. A lost grant would leave 1
    // and a double one would make 3.
    EXPECT_EQ(std::ranges::count(guns().Owned_Gun_list(), 12), 2);
    EXPECT_THAT(store().unconfirmed(), IsEmpty());
}

// Each value is part of a log line, and the test runs once for each. Going by their wording, they
// fall before the grant, between the grant and its save, and after the save.
INSTANTIATE_TEST_SUITE_P(Steps, KilledStepUp,
                         testing::Values("[IAP] completing", "[Shop] granted", "[IAP] saved the grant"));

} // namespace
} // namespace qv
