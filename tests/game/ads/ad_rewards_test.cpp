/*
 * Plays the fish draw, the rebirth boost and the gun offer through the real popups and checks what
 * each ad pays. A test first opens the popup, then runs the failed and the skipped attempt, and
 * last the watched one, so a wrong payment shows up in the saved progress.
 */
#include "support/ads_test.h"

#include "game/economy/currency_system.h"
#include "game/fish/fish_system.h"
#include "game/fish/popup_fish.h"
#include "game/guns/gun_system.h"
#include "game/guns/popup_gun.h"
#include "game/guns/popup_new_gun.h"
#include "game/rebirth/popup_rebirth.h"
#include "game/rebirth/rebirth_system.h"
#include "support/sent_events.h"

namespace qv {
namespace {

// Stands for the one-second tick falling on the worst frame.
class TickEveryFrame final : public Component {
    void onUpdate() override { GameRoot::Instance().gunSystem().AdGun_UpdateOneSecond(); }
};

// Each reward is tried with an ad that fails, one that is skipped and one that is watched.
class AdRewardsTest : public AdsTest {
protected:
    // The fault hits just the next show, so the first request ends in "Try Later" and the repeated
    // one brings up an ad to skip.
    void failThenSkip(const std::string& request) {
        faults().next("ads.show", Fault::Fail);
        play(request + "\n expect Try Later \n wait 3 \n" + request);
        skip();
    }

    // The reward is answered twice, so the exact counts checked afterwards hold only if the second
    // answer pays nothing.
    void watchWithADoubledReward(const std::string& request) {
        faults().next("ads.reward", Fault::AnswerTwice);
        play(request);
        watchToTheEnd();
    }

    // Gives the rubies of a plain rebirth.
    Vexnum openRebirth() {
        playEarlierLaunch("stage 12 1");
        reachLobby();
        open<PopupRebirth>();
        return RebirthSystem::rewardAt(110);
    }

    static GunSystem& guns() { return GameRoot::Instance().gunSystem(); }

    // Gives the line that taps the offer.
    std::string offerGun() {
        // The slot is known only after the offer has been given, so the tap line is built last.
        reachLobby();
        EXPECT_TRUE(guns().Cheat_GiveAdGun(2, 1));
        open<PopupGun>();
        return fmt::format("tap Card_{}", guns().AD_Gun_SlotIndex());
    }
};

TEST_F(AdRewardsTest, AFishDraw) {
    reachLobby();
    const FishSystem& fish = GameRoot::Instance().fishSystem();
    // Uses up the draws that need no ad, so the next tap on DrawFree has to go through one.
    FishSystem::FreeGachaCount() = FishSystem::FreeGacha_NoAdCount();
    open<PopupFish>();
    failThenSkip("tap DrawFree");
    EXPECT_EQ(fish.FishCount(), 0);

    watchWithADoubledReward("tap DrawFree");
    EXPECT_EQ(fish.FishCount(), 1);
    EXPECT_EQ(FishSystem::FreeGachaCount(), FishSystem::FreeGacha_NoAdCount() + 1);
    EXPECT_TRUE(lastSent("m_ads_reward").starts_with("idx=8 "));
}

TEST_F(AdRewardsTest, ARebirthBoostWhoseRewardFollowsTheClose) {
    const Vexnum plain = openRebirth();
    failThenSkip("tap AdBoost");
    EXPECT_EQ(progress().RebirthCount, 0);
    EXPECT_EQ(progress().UpgradeRebirthUseCount, 0);

    // The delay lets the ad close before its reward arrives; the boosted rebirth must still
    // happen, and once.
    faults().delay("ads.reward", 2);
    watchWithADoubledReward("tap AdBoost");
    player().wait(15);
    EXPECT_EQ(progress().RebirthCount, 1);
    EXPECT_EQ(progress().UpgradeRebirthUseCount, 1);
    // A second payment would exceed this product, since the balance is compared exactly.
    EXPECT_EQ(CurrencySystem::Ruby(), plain * RebirthSystem::UpgradeRebirth_Multiplier());
    EXPECT_EQ(sentEvents("m_rebirth").at(0)["get_type"], "1");
}

TEST_F(AdRewardsTest, ASkippedAdDoesNotBoostThePlainRebirth) {
    const Vexnum plain = openRebirth();
    play("tap AdBoost");
    skip();
    play("tap PlainRebirth \n wait 0.5 \n tap StartRebirth \n wait 15");
    EXPECT_EQ(CurrencySystem::Ruby(), plain);
    EXPECT_EQ(progress().UpgradeRebirthUseCount, 0);
}

TEST_F(AdRewardsTest, TheOfferedGun) {
    const std::string request = offerGun();
    // Read before the ad, because the offer is gone once it is paid.
    const int gun = guns().AD_Gun_Num();
    failThenSkip(request);
    // Neither a failed nor a skipped ad uses up the offer, so the same tap line works again.
    EXPECT_TRUE(guns().Has_AdRewardGun());

    watchWithADoubledReward(request);
    EXPECT_FALSE(guns().Has_AdRewardGun());
    EXPECT_EQ(std::ranges::count(guns().Owned_Gun_list(), gun), 1);
    EXPECT_TRUE(ui().isOpen<PopupNewGun>());
    EXPECT_EQ(adsPaid(), 1);
}

TEST_F(AdRewardsTest, AGunOfferThatRunsOutDuringItsAdIsStillPaid) {
    const std::string request = offerGun();
    const int gun = guns().AD_Gun_Num();
    // With 2 left and a tick on each frame, the offer ends while the ad is still up. The gun must
    // then be owned exactly once all the same.
    guns().Cheat_SetAdGunRemain(2);
    GameRoot::Instance().node().add<TickEveryFrame>();
    watchWithADoubledReward(request);
    EXPECT_FALSE(guns().Has_AdRewardGun());
    EXPECT_EQ(std::ranges::count(guns().Owned_Gun_list(), gun), 1);
}

} // namespace
} // namespace qv
