/*
 * Covers the ads that are shown without a reward: interstitials, banners and the revenue reports
 * both send. Pacing rules are written to the local provider's file and fetched during the boot,
 * after which InterstitialSystem decides from the stage, the saved daily counts and the cooling
 * time. A request's callback has to run exactly once whether the ad is shown, refused, late or
 * failing, and `closings` counts that. The fault calls tell how many loads and shows reached the
 * ad service.
 */
#include "game/ads/ad_reports.h"
#include "game/ads/interstitial_system.h"
#include "game/battle/stage_progress.h"
#include "game/lobby/page_main.h"
#include "game/online/server_config_system.h"
#include "services/data_folder.h"
#include "services/local/local_ad_optimization.h"
#include "support/ads_test.h"
#include "support/sent_events.h"

#include <gmock/gmock.h>

#include <fstream>

namespace qv {
namespace {

using Place = InterstitialSystem::InterPlace;

// The limits are set so that each can be met on its own: Boss is closed by its 0, Mine allows 2,
// and the whole day allows 7, one more than Rebirth's 6.
constexpr char pacedRules[] =
    R"({"inter_stage_min":12,"inter_cooltime":60,"inter_daily_cnt_rebirth":6,"inter_daily_cnt_mine":2,)"
    R"("inter_daily_cnt_boss":0,"inter_daily_cnt_whole":7})";
// No cooling time is given and the limits are far out of reach, so tests can show ads one after
// another.
constexpr char openRules[] =
    R"({"inter_stage_min":1,"inter_daily_cnt_rebirth":99,"inter_daily_cnt_mine":99,"inter_daily_cnt_whole":99})";

class InterstitialTest : public AdsTest {
protected:
    // The local ad-optimization provider answers with these rules soon after the boot.
    void reachLobbyUnder(const char* rules) {
        player();
        // The file must be written before the lobby is reached, since the rules are fetched on the
        // way. Waiting for IsFetched() keeps a test from asking while they are still unknown.
        services().files->write(localAdConfigFile, rules);
        reachLobby();
        ASSERT_TRUE(player().waitUntil([] { return ServerConfigSystem::IsFetched(); }));
    }

    // Counts how often the show's callback runs.
    void show(Place place) {
        InterstitialSystem::Show(place, [this] { ++closings; });
    }

    // A reference into the saved model, so assigning to it changes the day's counts directly. Slot
    // 0 belongs to Rebirth and slot 1 to Mine.
    static SavedArray<int>& counts() { return UserDataSystem::Get<SystemDataModel>().InterDailyCounts; }
    static Admob& ads() { return *Admob::instance; }

    int closings = 0;
};

TEST_F(InterstitialTest, ThePacingFollowsTheStageTheCountsAndTheCoolingTime) {
    reachLobbyUnder(pacedRules);
    // The minimum stage of 12 is compared with a running value that passes ten for each stage: (12
    // - 1) * 10 = 110, so 109 is still too early.
    StageProgress::setStage_Value_Max(109);
    EXPECT_FALSE(InterstitialSystem::CanShow(Place::Rebirth));
    StageProgress::setStage_Value_Max(110);
    EXPECT_TRUE(InterstitialSystem::CanShow(Place::Rebirth));
    EXPECT_FALSE(InterstitialSystem::CanShow(Place::Boss));
    // Challenge has no limit of its own in these rules and is refused like Boss with its 0.
    EXPECT_FALSE(InterstitialSystem::CanShow(Place::Challenge));

    // Rebirth has reached its 6, but the sum of 6 is below 7, which leaves room for one Mine ad.
    counts() = std::vector{6, 0, 0, 0, 0};
    EXPECT_FALSE(InterstitialSystem::CanShow(Place::Rebirth));
    EXPECT_TRUE(InterstitialSystem::CanShow(Place::Mine));

    show(Place::Mine);
    play("expect Closes in");
    EXPECT_TRUE(Admob::IsShowing());
    ASSERT_TRUE(player().waitUntil([this] { return closings == 1; }));
    EXPECT_EQ(counts(), (std::vector{6, 1, 0, 0, 0}));
    EXPECT_EQ(InterstitialSystem::CountWhole(), 7);
    // The whole day's limit, though Mine allows a second.
    EXPECT_FALSE(InterstitialSystem::CanShow(Place::Mine));

    // Brings the sum down to 1 and leaves Mine at 1 of 2, so only the cooling time can refuse now.
    // It ends at 60 seconds: 59.5 is too short, 59.5 + 0.5 is enough.
    counts() = std::vector{0, 1, 0, 0, 0};
    player().clock().shiftWallClock(59.5);
    EXPECT_FALSE(InterstitialSystem::CanShow(Place::Mine));
    player().clock().shiftWallClock(0.5);
    EXPECT_TRUE(InterstitialSystem::CanShow(Place::Mine));

    buy("quarvell_remove_forced_ads");
    EXPECT_FALSE(InterstitialSystem::CanShow(Place::Mine));
    // After the purchase the callback runs inside Show() itself, without an ad, so the code behind
    // it isn't held up. The show count stays at 1.
    show(Place::Mine);
    EXPECT_EQ(closings, 2);
    EXPECT_EQ(faults().callCount("ads.interstitial.show"), 1);
}

TEST_F(InterstitialTest, AShownAdIsCountedAndReportedAndAFailedOneRunsItsCallbackOnce) {
    reachLobbyUnder(openRules);
    show(Place::Rebirth);
    play("expect Local ad \n expect Closes in 3 s");
    EXPECT_TRUE(Application::paused());
    ASSERT_TRUE(player().waitUntil([this] { return closings == 1; }));
    EXPECT_EQ(InterstitialSystem::Count(Place::Rebirth), 1);
    EXPECT_EQ(lastSent("ad_impression", "analytics"),
              "ad_platform=local ad_source=local ad_format=INTER value=0.01 currency=USD");
    EXPECT_THAT(lastSent("ad_revenue"), testing::HasSubstr("ad_unit=local-interstitial ad_type=INTER"));

    faults().next("ads.interstitial.show", Fault::Fail);
    player().wait(2);
    show(Place::Rebirth);
    ASSERT_TRUE(player().waitUntil([this] { return closings == 2; }));
    // Leaves time for a second callback to turn up. The failed show must also leave the day's
    // count at 1.
    player().wait(5);
    EXPECT_EQ(closings, 2);
    EXPECT_EQ(InterstitialSystem::Count(Place::Rebirth), 1);

    // The next one loads at once.
    show(Place::Rebirth);
    play("expect Local ad");
    ASSERT_TRUE(player().waitUntil([this] { return closings == 3; }));
    EXPECT_EQ(InterstitialSystem::Count(Place::Rebirth), 2);
}

TEST_F(InterstitialTest, AReservationIsShownOnceOrCancelled) {
    reachLobbyUnder(openRules);
    const auto leave = [this] { InterstitialSystem::ShowReserved([this] { ++closings; }); };
    // With nothing reserved, the callback runs at once and the player simply goes on.
    leave();
    EXPECT_EQ(closings, 1);

    // Cancel() drops the reservation whichever place was named last, so leaving runs the callback
    // straight away.
    InterstitialSystem::Reserve(Place::Boss);
    InterstitialSystem::Reserve(Place::Mine);
    InterstitialSystem::Cancel();
    leave();
    EXPECT_EQ(closings, 2);

    // The later Reserve() replaces the earlier one: at the end only Mine's slot has gone up.
    InterstitialSystem::Reserve(Place::Boss);
    InterstitialSystem::Reserve(Place::Mine);
    leave();
    EXPECT_EQ(InterstitialSystem::reserved(), std::nullopt);
    // The reservation is taken as soon as the ad starts. This second call therefore finds none and
    // raises `closings` to 3 while the ad is up; the ad's own callback makes it 4.
    leave();
    EXPECT_EQ(closings, 3);
    ASSERT_TRUE(player().waitUntil([this] { return closings == 4; }));
    EXPECT_EQ(counts(), (std::vector{0, 1, 0, 0, 0}));
}

TEST_F(InterstitialTest, TheCountsSurviveARelaunchAreRepairedAndResetWithTheDay) {
    // Written straight to the data folder, so the rules are in place before the earlier launch
    // begins.
    std::ofstream(dataDir.path() + "/" + localAdConfigFile) << openRules;
    runEarlierLaunch([this] {
        ASSERT_TRUE(player().waitUntil([] { return ServerConfigSystem::IsFetched(); }));
        show(Place::Rebirth);
        ASSERT_TRUE(player().waitUntil([this] { return closings == 1; }));
        // Leaves eight entries in the save, three more than there are places. The next boot keeps
        // the first five.
        counts().push_back(4);
        counts().push_back(5);
        counts().push_back(6);
    });
    boot();
    EXPECT_EQ(counts(), (std::vector{1, 0, 0, 0, 0}));

    // A list that is too short keeps its values and is filled up with zeros.
    counts() = std::vector{3, 2, 1};
    InterstitialSystem::Init();
    EXPECT_EQ(counts(), (std::vector{3, 2, 1, 0, 0}));
    // Adding two largest ints would overflow, so the sum has to stop at the largest int instead of
    // turning negative and passing the limit.
    constexpr int most = std::numeric_limits<int>::max();
    counts() = std::vector{most, most, 0, 0, 0};
    EXPECT_EQ(InterstitialSystem::CountWhole(), most);
    EXPECT_FALSE(InterstitialSystem::CanShow(Place::Challenge));

    // 86400 seconds is one full day, so the date has changed on return.
    play("away 86400 \n wait 2");
    EXPECT_EQ(counts(), (std::vector{0, 0, 0, 0, 0}));
}

TEST_F(InterstitialTest, ALoadLongerThanTheWaitShowsNothingAndServesTheNextRequest) {
    faults().delay("ads.interstitial.load", 20);
    reachLobbyUnder(openRules);
    show(Place::Rebirth);
    play("expect Loading the ad");
    // A request made while another waits for its ad gets its callback at once and doesn't disturb
    // the first, which is still open here.
    show(Place::Mine);
    EXPECT_EQ(closings, 1);

    // The first request gives up within 4.3 seconds. Nothing was shown, so nothing is counted.
    ASSERT_TRUE(player().waitUntil([this] { return closings == 2; }, 4.3));
    play("expect-no Local ad \n expect-no Loading the ad");
    EXPECT_EQ(InterstitialSystem::CountWhole(), 0);

    // By now the 20 second load has ended. Its ad was kept and serves the next request, so the
    // load count stays at 1.
    player().wait(16);
    EXPECT_TRUE(ads().IsInterstitialReady());
    EXPECT_EQ(faults().callCount("ads.interstitial.load"), 1);
    show(Place::Rebirth);
    ASSERT_TRUE(player().waitUntil([this] { return closings == 3; }));
    EXPECT_EQ(InterstitialSystem::CountWhole(), 1);
}

TEST_F(InterstitialTest, AFailedLoadWaitsAMinuteAndAnOldAdIsReplaced) {
    faults().always("ads.interstitial.load", Fault::Fail);
    reachLobbyUnder(openRules);
    ASSERT_EQ(faults().callCount("ads.interstitial.load"), 1);
    player().wait(20);
    show(Place::Rebirth);
    // With the load already failed, the request still waits briefly: more than 1.1 seconds, at
    // most 1.4. It doesn't start another load within the minute.
    player().wait(1.1);
    EXPECT_EQ(closings, 0);
    ASSERT_TRUE(player().waitUntil([this] { return closings == 1; }, 0.3));
    EXPECT_EQ(faults().callCount("ads.interstitial.load"), 1);

    faults().always("ads.interstitial.load", Fault::None);
    // 20 + 1.1 + 0.3 + 34 is about 55 seconds after the failure, still under a minute; 6 more pass
    // it, and the load is retried without any request.
    player().wait(34);
    EXPECT_EQ(faults().callCount("ads.interstitial.load"), 1);
    player().wait(6);
    EXPECT_EQ(faults().callCount("ads.interstitial.load"), 2);
    EXPECT_TRUE(ads().IsInterstitialReady());

    // After 51 minutes the loaded ad counts as too old, so the request loads a third one and shows
    // that.
    player().clock().shiftWallClock(51 * 60);
    EXPECT_FALSE(ads().IsInterstitialReady());
    show(Place::Rebirth);
    play("expect Local ad");
    EXPECT_EQ(faults().callCount("ads.interstitial.load"), 3);
    ASSERT_TRUE(player().waitUntil([this] { return closings == 2; }));
    EXPECT_EQ(InterstitialSystem::CountWhole(), 1);
}

TEST_F(InterstitialTest, EveryPaidImpressionIsReportedInTheServicesOwnFormats) {
    // The country code KR in the reports below comes from this language setting.
    options.device.language = "ko_KR";
    reachLobby();
    const auto reports = [] {
        return std::array{sentEvents("ad_impression", "analytics").size(), sentEvents("ad_impression").size(),
                          sentEvents("ad_revenue").size(), sentEvents("AdImpression", "social").size()};
    };
    const auto before = reports();

    // The expected figures are a thousandth of the value, cut to four decimals and not rounded:
    // 1.23456789 gives 0.0012. As 2.9 has no exact binary form, it falls just short of 0.0029 and
    // gives 0.0028.
    LogAdRevenue(2.9, "INTER", "unit-7");
    EXPECT_EQ(lastSent("ad_impression", "analytics"),
              "ad_platform=local ad_source=local ad_format=INTER value=0.0028 currency=USD");
    EXPECT_THAT(
        lastSent("ad_impression"),
        testing::StartsWith("ad_format=INTER ad_source=local ad_platform=local value=0.002800 currency=USD "
                            "stage=1 wave=1 rb=0 beaver=1 m_stage=1 m_wave=1"));
    EXPECT_EQ(lastSent("ad_revenue"),
              "monetization_network=local mediation_network=custom revenue_currency=USD revenue=0.0028 "
              "country=KR ad_unit=unit-7 ad_type=INTER placement= ad_platform=local ad_source=local "
              "currency=USD ad_country_code=KR af_currency=USD");
    // As a 32-bit float.
    EXPECT_EQ(lastSent("AdImpression", "social"),
              "value_to_sum=0.00279999990016222 fb_currency=USD ad_format=INTER ad_platform=local");

    LogAdRevenue(1.23456789, "BANNER", "unit-8");
    EXPECT_THAT(lastSent("ad_impression"), testing::HasSubstr("value=0.001200"));
    LogAdRevenue(0, "REWARDED", "unit-9");
    const auto after = reports();
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(after[i], before[i] + 3) << i;
    // The impression worth 0 goes to the first three reports but not to the social one, hence 2
    // instead of 3.
    EXPECT_EQ(after[3], before[3] + 2);
}

class BannerTest : public InterstitialTest {
protected:
    static float safeBottom() { return ui().GetUI<PageMain>()->node().find("Safe")->worldRect().min.y; }
};

TEST_F(BannerTest, TheBannerReservesItsInsetUntilAnAdRemovalTakesItAway) {
    // 480 dpi is three times the base of 160, so a banner 50 high takes 150 pixels. That lifts the
    // safe area's bottom by 300.
    options.device.dpi = 480;
    reachLobby();
    const float bottom = safeBottom();
    ads().ShowBannerAd();
    EXPECT_EQ(ads().Get_BannerHeight_Px(), 150);
    // Half a design unit to a pixel at 540 x 960.
    EXPECT_FLOAT_EQ(safeBottom(), bottom + 300);
    play("expect Local banner");
    EXPECT_FALSE(Application::paused());
    EXPECT_THAT(lastSent("ad_impression", "analytics"), testing::HasSubstr("ad_format=BANNER"));

    buy("quarvell_remove_forced_ads");
    EXPECT_EQ(ads().Get_BannerHeight_Px(), 0);
    EXPECT_FLOAT_EQ(safeBottom(), bottom);
    play("expect-no Local banner");
    // The removal also holds for later calls: asking for a banner again brings none.
    ads().ShowBannerAd();
    play("wait 1 \n expect-no Local banner");
}

TEST_F(BannerTest, AFailedBannerIsTriedAgainHalfAMinuteLater) {
    faults().next("ads.banner.load", Fault::Fail);
    reachLobby();
    ads().ShowBannerAd();
    // The room is reserved even though the load fails, so the page doesn't jump when the banner
    // appears later.
    EXPECT_EQ(ads().Get_BannerHeight_Px(), 50);
    play("wait 29 \n expect-no Local banner");
    EXPECT_EQ(faults().callCount("ads.banner.load"), 1);
    play("wait 2 \n expect Local banner");
    EXPECT_EQ(faults().callCount("ads.banner.load"), 2);

    ads().HideBannerAd();
    EXPECT_EQ(ads().Get_BannerHeight_Px(), 0);
    play("expect-no Local banner");
}

} // namespace
} // namespace qv
