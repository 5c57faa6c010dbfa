/*
 * Checks the wallet and the rewards that pay into it: bonuses on income, limits on gems and pet
 * coins, the pace of saves, and effects that are shown later than they are paid. Most amounts
 * enter through the reward system, which passes them to the wallet, and the tests read the balance
 * there. The last two tests cover where reward icons fly to and how ad multipliers are read from
 * the settings table.
 */
#include "game/ads/buff_system.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/economy/ad_reward_balance.h"
#include "game/economy/currency_system.h"
#include "game/economy/halvorn_balance_hook.h"
#include "game/economy/reward_system.h"
#include "game/economy/upgrade_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/save/currency_data_model.h"
#include "game/save/progression_data_model.h"
#include "game/save/user_data_system.h"
#include "game/tables/define.h"
#include "support/game_test.h"

namespace qv {
namespace {

using Wallet = CurrencySystem;
// Gems and pet coins are held as int, so this is the balance at which they must stop instead of
// overflowing.
constexpr int mostGems = std::numeric_limits<int>::max();

class WalletTest : public GameTest {
protected:
    WalletTest() { boot(); }
    static RewardSystem& rewards() { return GameRoot::Instance().rewardSystem(); }
};

TEST_F(WalletTest, IncomeTakesEveryBonusUnlessItIsRaw) {
    rewards().SetReward({RewardType::Money, 1000});
    EXPECT_EQ(Wallet::Money(), 1000);

    UpgradeSystem::Firse_reload({0, 0, 10});
    RebirthSystem::Data().RebirthUpgradeLv[RebirthSystem::MoneyNum] = 5;
    GameRoot::Instance().buffSystem().AddBuff(AD_Type::Money_Buff);
    // Both returns are percentages, so 1000 * (a / 100) * (b / 100) is 0.1 * a * b, and the buff
    // triples it. With the buff alone this would be 3000; the check for more than 4000 shows that
    // the other two bonuses are really in play.
    const double expected =
        0.3 * double(UpgradeSystem::Money_return()) * double(RebirthSystem::Money_return());
    ASSERT_GT(expected, 4000);
    Wallet::Money_Reset();
    rewards().SetReward({RewardType::Money, 1000});
    EXPECT_NEAR(double(Wallet::Money()), expected, expected / 1000);

    Wallet::Money_Reset();
    rewards().SetReward({RewardType::Money, 1000, true});
    // A negative reward takes nothing away, and losing 5000 out of 1000 stops at 0. The running
    // total counts income since the reset, so the loss does not lower it.
    rewards().SetReward({RewardType::Money, -5, true});
    Wallet::Lose_Money(5000);
    EXPECT_EQ(Wallet::Money(), 0);
    EXPECT_EQ(Wallet::Money_Accum(), 1000);
}

// The two amounts differ in the last digit and share one memo entry, so asking for the twin
// returns the first amount while that entry lives.
TEST_F(WalletTest, TheIncomeMemoForgetsItsOldestAmountFirst) {
    const Vexnum first = Vexnum::Parse("123456781"), twin = Vexnum::Parse("123456789");
    Wallet::InvalidateMoneyCache();
    Wallet::MoneyValue_return(first);
    // Fills the memo up to its limit with the first amount as the oldest entry. The lookup after
    // it is a hit but does not renew the entry's age, so one more amount, 999, pushes it out.
    for (int other = 1; other < Wallet::MoneyCacheMaxSize; ++other) Wallet::MoneyValue_return(other);
    EXPECT_EQ(Wallet::MoneyValue_return(twin), first);
    Wallet::MoneyValue_return(999);
    EXPECT_EQ(Wallet::MoneyValue_return(twin), twin);
}

TEST_F(WalletTest, GemsAndPetCoinsStopAtTheLimit) {
    rewards().SetReward({RewardType::Dia, 2.9});
    EXPECT_EQ(Wallet::Dia(), 2);
    // 5e9 is beyond an int. Pet coins are paid twice, so that the second payment is added to a
    // balance already at the limit.
    for (const RewardType type : {RewardType::Dia, RewardType::PetCoin, RewardType::PetCoin})
        rewards().SetReward({type, 5e9});
    EXPECT_EQ(Wallet::Dia(), mostGems);
    EXPECT_EQ(Wallet::PetCoin(), mostGems);
    EXPECT_EQ(RewardSystem::ClampToInt(2147483646.0), mostGems - 1);
}

TEST_F(WalletTest, AGemChangeSavesAtMostOnceInFiveSeconds) {
    const int& saved = UserDataSystem::Get<CurrencyDataModel>().Dia;
    Wallet::Get_Dia(100);
    EXPECT_TRUE(Gamemanager::SaveRequested());
    player().frame();
    EXPECT_EQ(saved, 100);
    EXPECT_FALSE(Gamemanager::SaveRequested());
    // Four seconds after the first save the change must wait; 1.1 more make 5.1, and the next
    // change may ask again.
    player().clock().advance(4);
    Wallet::Lose_Dia(30, Wallet::DiaUse_Type::Gun);
    EXPECT_FALSE(Gamemanager::SaveRequested());
    player().clock().advance(1.1);
    Wallet::Lose_Dia(30, Wallet::DiaUse_Type::Gun);
    EXPECT_TRUE(Gamemanager::SaveRequested());
}

TEST_F(WalletTest, ADeferredRewardIsPaidAtOnceAndShownWhenFlushed) {
    player().wait(1);
    EXPECT_FALSE(rewards().FlushDeferredEffect(RewardType::Dia));
    // Two deferred rewards of one type add up: the wallet has 777 at once, the screen does not
    // show it, and a single flush releases both, which leaves nothing for the second.
    rewards().SetRewardDeferredEffect({RewardType::Dia, 700}, RewardEffectSize::Small);
    rewards().SetRewardDeferredEffect({RewardType::Dia, 77}, RewardEffectSize::Full);
    EXPECT_EQ(Wallet::Dia(), 777);
    play("wait 2\n expect-no 777");

    EXPECT_TRUE(rewards().FlushDeferredEffect(RewardType::Dia));
    EXPECT_GT(rewards().DeferredEffectEndsAt, Time::unscaledTime());
    EXPECT_FALSE(rewards().FlushDeferredEffect(RewardType::Dia));
    play("expect 777");
}

TEST_F(WalletTest, AFlyTargetLastsUntilItsOwnerClearsOrHidesIt) {
    Node &target = GameRoot::Instance().node().addChild("Target"), &other = target.addChild("Other");
    target.setWorldPosition({3, 4});
    RewardSystem::SetDestinationOverride(RewardType::Dia, &target);
    // The other node did not set the target, so its call must leave it in place even though it is
    // a child of the target.
    RewardSystem::ClearDestinationOverride(RewardType::Dia, &other);
    EXPECT_EQ(RewardSystem::DestinationOverrideOf(RewardType::Dia), Vec2(3, 4));
    target.setActive(false);
    EXPECT_FALSE(RewardSystem::DestinationOverrideOf(RewardType::Dia));
}

// The rows build on each other: the four refused texts must leave the 5 that the first row put
// there, and only then does "+7" change it.
TEST_F(WalletTest, ARefreshTakesOnlyPositiveWholeAdMultipliers) {
    const std::pair<const char*, int> cases[] = {{" 5 ", 5}, {"0", 5}, {"-2", 5},
                                                 {"2.5", 5}, {"", 5},  {"+7", 7}};
    for (const auto& [text, expected] : cases) {
        Define::get().setCell("boss_ad_reward_mult", "value", text);
        HalvornBalanceHook::Refresh();
        EXPECT_EQ(AdRewardBalance::Boss, expected) << text;
    }
}

} // namespace
} // namespace qv
