/*
 * Follows the gem pig from its unlocking by an ad removal through filling, standing full and
 * paying out. The amount grows by whole ticks measured from DiaPigLastTickTime, so the tests pass
 * time either by waiting in play or by moving options.now between two launches. Amounts are
 * written straight into the shop data where a test needs to start close to the cap or above it.
 */
#include "game/boot/time_system.h"
#include "game/shop/popup_dia_pig.h"
#include "game/ui/ui_system.h"
#include "support/shop_test.h"

namespace qv {
namespace {

constexpr char RemoveForcedAds[] = "quarvell_remove_forced_ads", RemoveAllAds[] = "quarvell_remove_all_ads";

class DiaPigTest : public ShopTest {
protected:
    static std::int64_t secondsSinceTick() {
        // Whole seconds, with the fraction dropped: 5.5 seconds read as 5.
        return (TimeSystem::GetCurTime() - shopData().DiaPigLastTickTime).ticks / TimeSpan::ticksPerSecond;
    }
};

TEST_F(DiaPigTest, ItFillsByWholeTicksStopsAtItsCapAndEmptiesIntoGems) {
    reachLobby();
    ShopSystem::DiaPig_Tick_Seconds = 60;
    ShopSystem::DiaPig_Max_Value = 500;
    // Gems put in while the pig is still locked show that the first removal sets the amount to 0
    // rather than adding to it.
    shopData().DiaPigDiaNow = 40;
    EXPECT_FALSE(ShopSystem::is_DiaPig_Unlock());
    EXPECT_FALSE(shop().DiaPig_Get());
    EXPECT_EQ(player().findVisible("Piggy/PigFill"), nullptr) << "a bank that does not fill shows no gauge";

    ASSERT_TRUE(shop().ApplyPurchase(RemoveForcedAds));
    EXPECT_EQ(shopData().DiaPigDiaNow, 0) << "the first ad removal empties the pig and starts its clock";
    player().wait(1);
    EXPECT_NE(player().findVisible("Piggy/PigFill"), nullptr);
    // With the second before it, 185.5 seconds have passed: three ticks of 60 give 3 gems, and the
    // remaining 5.5 read as 5, which leaves 55 to the next tick.
    player().wait(184.5);
    EXPECT_EQ(ShopSystem::DiaPig_DiaNow(), 3);
    EXPECT_EQ(secondsSinceTick(), 5);
    EXPECT_EQ(ShopSystem::DiaPig_SecondsUntilNextTick(), 55);

    ASSERT_TRUE(shop().ApplyPurchase(RemoveAllAds));
    EXPECT_EQ(ShopSystem::DiaPig_DiaNow(), 3) << "a second removal only doubles the amount";
    EXPECT_EQ(ShopSystem::DiaPig_TickAmount(), 2);

    // One tick of 2 gems takes 498 exactly to the cap of 500. The 300 seconds that follow would
    // bring five more ticks if the pig did not stop.
    shopData().DiaPigDiaNow = 498;
    player().wait(60);
    EXPECT_EQ(ShopSystem::DiaPig_DiaNow(), 500);
    const DateTime stopped = shopData().DiaPigLastTickTime;
    player().wait(300);
    EXPECT_EQ(ShopSystem::DiaPig_DiaNow(), 500);
    EXPECT_EQ(shopData().DiaPigLastTickTime, stopped) << "a full pig's clock stands still";
    EXPECT_EQ(ShopSystem::DiaPig_SecondsUntilNextTick(), 0);

    ui().OpenUI<PopupDiaPig>();
    player().wait(1);
    player().expect("500");
    player().expect("Max");
    const int gems = CurrencySystem::Dia();
    player().tap("Collect");
    player().wait(2);
    EXPECT_EQ(CurrencySystem::Dia(), gems + 500);
    EXPECT_EQ(ShopSystem::DiaPig_DiaNow(), 0);
    // Had the clock kept its stopped time, the 300 seconds spent full would count as ticks for the
    // pig just emptied.
    EXPECT_LE(secondsSinceTick(), 2) << "emptying a full pig restarts its clock";
}

TEST_F(DiaPigTest, TimeAwayFillsItAtTheNextLaunchAndALoweredCapTakesNothing) {
    runEarlierLaunch([] {
        ASSERT_TRUE(shop().ApplyPurchase(RemoveForcedAds));
        Gamemanager::SaveGameNow();
    });
    options.now = options.now.addHours(8);
    reachLobby();
    // 8 hours of 300-second ticks, under the cap of 200.
    EXPECT_EQ(ShopSystem::DiaPig_DiaNow(), 96);
}

TEST_F(DiaPigTest, AStoreAboveALoweredCapIsKept) {
    runEarlierLaunch([] {
        ASSERT_TRUE(shop().ApplyPurchase(RemoveAllAds));
        shopData().DiaPigDiaNow = 260;
        Gamemanager::SaveGameNow();
    });
    options.now = options.now.addHours(3);
    reachLobby();
    EXPECT_EQ(ShopSystem::DiaPig_Max(), 200);
    // 36 ticks of 300 seconds went by, but the cap of 200 neither lets the 260 grow nor cuts them
    // down.
    EXPECT_EQ(ShopSystem::DiaPig_DiaNow(), 260);
}

} // namespace
} // namespace qv
