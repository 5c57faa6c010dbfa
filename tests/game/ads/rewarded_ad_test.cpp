/*
 * Follows a rewarded ad from the tap in the buff popup to the time added to the buff, with faults
 * put into loading, showing, rewarding and reporting. Admob handles one request at a time, and a
 * reward belongs to the request that asked for it. The tests then look at the saved buff times,
 * the number of ads paid and the reports sent. The last ones cover the buffs themselves: their
 * effect, their cap and how they run down.
 */
#include "support/ads_test.h"

#include "game/ads/buff_system.h"
#include "game/ads/popup_buff.h"
#include "game/economy/currency_system.h"
#include "game/offline/offline_progress_system.h"
#include "game/squad/unit.h"
#include "game/squad/unit_manager.h"
#include "services/local/local_device.h"
#include "support/sent_events.h"

namespace qv {
namespace {

class RewardedAdTest : public AdsTest {
protected:
    void openBuffs() {
        reachLobby();
        open<PopupBuff>();
    }

    // Counted in ads, since the time runs down meanwhile.
    static void expectBuffs(int money, int power) {
        // Rounding up hides the seconds already gone: 0.9 of an ad's time counts as 1, 1.9 as 2,
        // and only an empty buff gives 0.
        EXPECT_EQ(std::ceil(progress().MoneyBuffTime / BuffSystem::BuffDuration), money);
        EXPECT_EQ(std::ceil(progress().PowerBuffTime / BuffSystem::BuffDuration), power);
    }

    // The follow-up ad is for the other buff, so a late payment for the failed money request would
    // show in the first number.
    void expectNothingPaidAndTheNextAdWorks() {
        expectBuffs(0, 0);
        EXPECT_EQ(adsPaid(), 0);
        EXPECT_FALSE(Admob::IsShowing());
        play("tap PowerBuff/Watch");
        watchToTheEnd();
        expectBuffs(0, 1);
    }
};

TEST_F(RewardedAdTest, AWatchedAdPaysOnceIsReportedAndStartsTheCooldown) {
    // All four services answer twice; each second answer must be dropped, or the payments and
    // reports below would double.
    for (const char* call : {"ads.initialize", "ads.load", "ads.show", "ads.reward"})
        faults().always(call, Fault::AnswerTwice);
    openBuffs();
    play("tap MoneyBuff/Watch");
    watchToTheEnd();
    expectBuffs(1, 0);
    EXPECT_EQ(adsPaid(), 1);
    ASSERT_EQ(sentEvents("m_ads_reward").size(), 1u);
    EXPECT_EQ(sentEvents("m_ads_reward")[0]["idx"], "5");

    // After 5.2 seconds 14 whole ones are left, which fits a cooldown of about 20; the further 15
    // carry the player past it.
    play("wait 5.2 \n tap MoneyBuff/Watch \n expect Try in 14 seconds \n wait 15 \n tap MoneyBuff/Watch");
    watchToTheEnd();
    expectBuffs(2, 0);

    EXPECT_EQ(sentEvents("ad_impression").size(), 2u);
    EXPECT_EQ(sentEvents("ad_revenue").size(), 2u);
    EXPECT_EQ(sentEvents("AdImpression", "social").size(), 2u);
    EXPECT_EQ(lastSent("ad_impression", "analytics"),
              "ad_platform=local ad_source=local ad_format=REWARDED value=0.01 currency=USD");
    // Sent once to each of two services, although two ads were watched.
    EXPECT_EQ(sentEvents("first_ecpm").size(), 1u);
    EXPECT_EQ(sentEvents("first_ecpm", "analytics").size(), 1u);
}

TEST_F(RewardedAdTest, ASkippedAdPaysNothing) {
    openBuffs();
    play("tap MoneyBuff/Watch");
    skip();
    // The second ad is left with the back key, and the wait gives a wrong reward time to arrive.
    play("tap MoneyBuff/Watch \n expect Local ad \n back \n wait 10");
    expectNothingPaidAndTheNextAdWorks();
}

TEST_F(RewardedAdTest, AnAdThatFailsToShowPaysNothing) {
    faults().next("ads.show", Fault::Fail);
    openBuffs();
    play("tap MoneyBuff/Watch \n expect Try Later");
    expectNothingPaidAndTheNextAdWorks();
}

TEST_F(RewardedAdTest, AnAdThatFailsToLoadPaysNothing) {
    faults().always("ads.load", Fault::Fail);
    openBuffs();
    auto& device = static_cast<LocalDevice&>(*services().device);
    // Offline, the tap is turned down before any loading sign appears; online, the same failing
    // load ends in "Try Later" and is reported.
    device.reachable = false;
    play("tap MoneyBuff/Watch \n expect-no Loading the ad \n expect Check Network Connection");
    device.reachable = true;
    play("tap MoneyBuff/Watch \n expect Try Later \n expect-no Loading the ad");
    EXPECT_EQ(lastSent("reward_ad_load_fail", "analytics"), "code=3");

    faults().always("ads.load", Fault::None);
    expectNothingPaidAndTheNextAdWorks();
}

TEST_F(RewardedAdTest, ALoadThatOutlastsTheWaitServesTheNextRequest) {
    faults().delay("ads.load", 25);
    openBuffs();
    // The player is told to try later while the load goes on. It ends within 14 + 15 = 29 seconds,
    // and its ad must not pop up unasked.
    play("tap MoneyBuff/Watch \n wait 14 \n expect Loading the ad \n expect Try Later \n wait 15 \n "
         "expect-no Local ad");
    EXPECT_EQ(faults().callCount("ads.load"), 1);
    expectNothingPaidAndTheNextAdWorks();
}

TEST_F(RewardedAdTest, WhileOneRequestWaitsOthersAreIgnored) {
    faults().delay("ads.load", 8);
    openBuffs();
    play("tap MoneyBuff/Watch \n expect Loading the ad \n back \n wait 1");
    EXPECT_TRUE(ui().isOpen<PopupBuff>());
    EXPECT_FALSE(player().canReach("PowerBuff/Watch"));
    // Calls Admob directly, past the blocked button, once during the load and once during the ad.
    // Neither may queue an ad or change what the first one pays.
    Admob::instance->ShowRewardAd(AD_Type::Power_Buff);

    play("expect Local ad");
    Admob::instance->ShowRewardAd(AD_Type::Power_Buff);
    watchToTheEnd();
    expectBuffs(1, 0);
    play("expect-no Try");
    EXPECT_EQ(faults().callCount("ads.show"), 1);
}

TEST_F(RewardedAdTest, ARewardAfterTheCloseKeepsItsOwnPurpose) {
    faults().delay("ads.reward", 6);
    openBuffs();
    play("tap MoneyBuff/Watch");
    watchToTheEnd();
    // A second ad, for power, is opened and skipped before the first reward arrives. That reward
    // must still go to money, not to the latest request.
    play("tap PowerBuff/Watch");
    skip();
    expectBuffs(0, 0);
    player().wait(4);
    expectBuffs(1, 0);
}

TEST_F(RewardedAdTest, TimeSpentInAnAdIsNotTimeAway) {
    openBuffs();
    const OfflineProgressSystem& offline = GameRoot::Instance().offlineProgressSystem();
    play("guns 0 \n tap MoneyBuff/Watch \n expect Local ad");
    // Ten minutes pass inside the ad and give no offline result, while the same 600 seconds away
    // below do.
    player().clock().advance(600);
    watchToTheEnd();
    player().wait(2);
    expectBuffs(1, 0);
    EXPECT_FALSE(offline.LastResult());

    play("away 600 \n wait 2");
    EXPECT_TRUE(offline.LastResult());
}

TEST_F(RewardedAdTest, WithoutConsentNoAdShowsButAttributionStillStarts) {
    // The ad service never answers its start, so no load is tried. Attribution waits for it only
    // for a while and then goes ahead.
    faults().always("ads.initialize", Fault::Stall);
    openBuffs();
    play("tap MoneyBuff/Watch \n expect Try Later");
    EXPECT_EQ(faults().callCount("attribution.conversion"), 0);
    player().wait(10);
    EXPECT_EQ(faults().callCount("attribution.conversion"), 1);
    EXPECT_EQ(faults().callCount("ads.load"), 0);
}

TEST_F(RewardedAdTest, FailingReportsCostThePlayerNothing) {
    // Both services refuse their reports, yet the ad still pays and the social report still goes
    // out.
    for (const char* call : {"attribution.send", "analytics.log"}) faults().always(call, Fault::Fail);
    openBuffs();
    expectNothingPaidAndTheNextAdWorks();
    EXPECT_TRUE(sentEvents("m_ads_reward").empty());
    EXPECT_EQ(sentEvents("AdImpression", "social").size(), 1u);
}

TEST_F(RewardedAdTest, WithAllAdsRemovedEveryRequestPaysAtOnceUpToTheCap) {
    openBuffs();
    buy("quarvell_remove_all_ads");
    // No cooldown applies here, so two taps in a row both pay.
    play("tap PowerBuff/Watch \n tap PowerBuff/Watch \n wait 0.1");
    expectBuffs(0, 2);
    play("tap PowerBuff/Watch \n tap PowerBuff/Watch \n wait 0.1");
    // The third and fourth taps fill the buff up to its cap; the tolerance covers the time that
    // has run down since.
    EXPECT_NEAR(progress().PowerBuffTime, BuffSystem::BuffMax, 1);
    EXPECT_EQ(faults().callCount("ads.show"), 0);
    EXPECT_EQ(adsPaid(), 0);
    EXPECT_TRUE(sentEvents("m_ads_reward").empty());
}

TEST_F(RewardedAdTest, TheMoneyBuffTriplesIncomeAndRunsDownOnlyInPlay) {
    openBuffs();
    const Vexnum plain = CurrencySystem::MoneyValue_return(100);
    GameRoot::Instance().buffSystem().AddBuff(AD_Type::Money_Buff);
    EXPECT_EQ(CurrencySystem::MoneyValue_return(100), plain * 3);

    progress().MoneyBuffTime = 62.5;
    // 62.5 seconds reads as 1:02. Had the 30 seconds away been taken off, about 32 would be left.
    play("expect 1:02 \n away 30");
    EXPECT_GT(progress().MoneyBuffTime, 60);
    progress().MoneyBuffTime = 0.5;
    // Longer than the half second left, so the time must stop at 0 and not go below.
    player().wait(1.1);
    EXPECT_EQ(progress().MoneyBuffTime, 0);
    EXPECT_FALSE(BuffSystem::IsBuffActive(AD_Type::Money_Buff));
}

TEST_F(RewardedAdTest, ThePowerBuffTriplesTheSquadsDamageUntilItRunsOut) {
    openBuffs();
    // Reads the unit's stats anew at each call, so the same lambda serves before, during and after
    // the buff.
    const auto damage = [] { return Unit_manager::instance->UnitAtSlot(0)->stats().Damage.amount; };
    const Vexnum plain = damage();
    play("tap PowerBuff/Watch");
    watchToTheEnd();
    EXPECT_EQ(damage(), plain * 3);
    progress().PowerBuffTime = 1;
    player().wait(1.1);
    EXPECT_EQ(damage(), plain);
}

TEST_F(RewardedAdTest, StoredTimesAreClampedAndTheBuffPackFreezesThem) {
    runEarlierLaunch([] {
        progress().MoneyBuffTime = -3;
        progress().PowerBuffTime = 1200;
        buy("quarvell_buff_pack");
    });
    // Asked before the lobby is reached, the answer is no, in spite of the stored time and the
    // pack.
    EXPECT_FALSE(BuffSystem::IsBuffActive(AD_Type::Power_Buff));
    openBuffs();
    play("wait 3 \n expect Always on");
    EXPECT_EQ(progress().MoneyBuffTime, 0);
    // 1200 is cut to the cap and -3 raised to 0. The exact match after 3 seconds shows that the
    // time stands still, and money is active at 0 through the pack alone.
    EXPECT_EQ(progress().PowerBuffTime, BuffSystem::BuffMax);
    EXPECT_TRUE(BuffSystem::IsBuffActive(AD_Type::Money_Buff));
    EXPECT_FALSE(player().canReach("MoneyBuff/Watch"));
}

} // namespace
} // namespace qv
