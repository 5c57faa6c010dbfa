/*
 * Checks what the game reports to attribution and analytics by reading back the events that the
 * local services recorded. A test raises a service signal or calls a sender, then compares the
 * names and parameters of the recorded events, whose attribution values are text. The records
 * outlast a launch, so counts include events from an earlier one. Segment, campaign and media
 * source are static state filled in from conversion data. Some tests call player() without boot()
 * when they need the services but want no events from a start.
 */
#include "game/boot/game_root.h"
#include "game/boot/plugin_system.h"
#include "game/online/apps_flyer_init.h"
#include "game/online/ks_analytics_prop.h"
#include "game/online/report_records.h"
#include "game/save/data_models.h"
#include "game/save/user_data_system.h"
#include "services/attribution.h"
#include "services/service_faults.h"
#include "support/game_test.h"
#include "support/sent_events.h"

namespace qv {
namespace {

using AnalyticsTest = GameTest;

TEST(Segment, TheMediaSourceComesBeforeTheCampaign) {
    const std::tuple<const char*, const char*, int> cases[] = {{"x_IAPROAS_y", "AdJoe_INT", 1},
                                                               {"x_IAPROAS_y", "other", 2},
                                                               {"CPA_IAP ADROAS", "", 2},
                                                               {"kr_ADROAS", "", 1},
                                                               {"kr_adroas", "", 0},
                                                               {"", "adjoe", 0}};
    for (const auto& [campaign, source, segment] : cases)
        EXPECT_EQ(AppsFlyerInit::ParseSegment(campaign, source), segment) << campaign << ' ' << source;
}

TEST(StoreOrderId, FallsBackToTheTransactionOnlyWhenTheReceiptIsUnreadable) {
    const auto receipt = [](const char* json) {
        // A receipt is JSON within JSON within JSON: the outer object holds Payload as text, which
        // in turn holds json as text with the order id inside.
        return SentParameters{{"Payload", SentParameters{{"json", json}}.dump()}}.dump();
    };
    EXPECT_EQ(storeOrderId({receipt(R"({"orderId":"order"})"), "txn"}), "order");
    // Here the receipt can be read but names no order, so the result is empty. The same "{}" as
    // the whole receipt lacks its Payload and falls back to the transaction.
    EXPECT_EQ(storeOrderId({receipt("{}"), "txn"}), "");
    for (const char* unreadable : {"", "{", "{}", R"({"Payload":3})"})
        EXPECT_EQ(storeOrderId({unreadable, "txn"}), "txn");
}

TEST_F(AnalyticsTest, TheFirstSegmentStaysForTheInstallation) {
    runEarlierLaunch([] {
        // This campaign gives segment 2. The ADROAS campaign in the file, read at the next launch,
        // would give 1, but the first segment has to stay although the campaign itself is
        // replaced.
        services().attribution->conversionSucceeded.raise(R"({"campaign":"CPA_IAP"})");
        services().files->write("conversion.json", R"({"campaign":"ADROAS","af_status":"Non-organic"})");
    });
    boot();
    player().wait(1);
    EXPECT_EQ(AppsFlyerInit::Segment, 2);
    // Empty text, an array and cut-off JSON are all dropped without touching the values already
    // known.
    for (const char* ignored : {"", "[1]", "{"}) services().attribution->conversionSucceeded.raise(ignored);
    EXPECT_EQ(AppsFlyerInit::Campaign, "ADROAS");

    services().attribution->conversionSucceeded.raise(R"({"campaign":null,"media_source":12})");
    // Joining both strings checks two things at once: the null campaign became empty and the
    // number 12 became text. A key that is absent, as af_status is here, keeps its old value.
    EXPECT_EQ(AppsFlyerInit::Campaign + AppsFlyerInit::MediaSource, "12");
    EXPECT_EQ(AppsFlyerInit::AfStatus, "Non-organic");
    // Over both launches the install is reported once and the launch each time.
    EXPECT_EQ(sentEvents("install").size(), 1u);
    EXPECT_EQ(sentEvents("launch").size(), 2u);
}

TEST_F(AnalyticsTest, AFailedInstallEventIsNotRepeated) {
    player();
    // The fault hits only the next send, which is the install event; the launch event after it
    // goes through.
    services().faults->next("attribution.send", Fault::Fail);
    AppsFlyerInit::SendLog_Install();
    AppsFlyerInit::SendLog_Launch();
    EXPECT_EQ(lastSent("launch"),
              "stage=1 wave=1 rb=0 beaver=0 m_stage=1 m_wave=1 noads=0 gem=0 ads_count=0 inapp_count=0 "
              "segment=0 f_cash=0 m_weapon=0 m_pet=0 m_fish=0 m_p_atk=0 m_dg=0,0,0,0 sp_iap=0,0,0,0");
    boot();
    // The failed install event still counts as done, so a full start does not send it again.
    EXPECT_TRUE(sentEvents("install").empty());
    EXPECT_TRUE(GameRoot::Instance().pluginSystem().IsInitFacebook);
}

TEST_F(AnalyticsTest, TheHeartBeatNeedsTenSecondsSinceTheLastResume) {
    boot();
    // The count starts over at each resume, and 9.8 seconds is too short for a beat. If time added
    // up across absences, the later wait would report more than 10.
    play("away 60 \n wait 9.8 \n away 60");
    EXPECT_TRUE(sentEvents("heart_beat").empty());
    auto& saved = UserDataSystem::Get<ProgressionDataModel>();
    saved.BossStage = 4;
    saved.LvNow = 2;
    // The models are changed directly after the start, so the beat has to read them when it is
    // sent. With nothing saved, these fields are all zeros, as the launch event in the test above
    // shows.
    UserDataSystem::Get<ShopDataModel>().BuyInAppIds = {"quarvell_buff_pack", "quarvell_remove_all_ads"};
    play("wait 10.1 \n away 1");
    const SentParameters beat = sentEvents("heart_beat").at(0);
    // 10.1 seconds are reported as whole seconds.
    EXPECT_EQ(beat["time"], "10");
    EXPECT_EQ(beat["m_dg"], "0,0,4,13");
    EXPECT_EQ(beat["sp_iap"], "0,1,0,0");
    EXPECT_EQ(beat["noads"], "2");
}

TEST_F(AnalyticsTest, SendersCountFromOneAndLeaveOutWhatIsNotWorthSending) {
    player();
    AppsFlyerInit::SendLog_StageClear(0, 4, 3);
    // Stage 0 and wave 4 go in, 1 and 5 come out: the game counts from zero, the reports from one.
    EXPECT_TRUE(lastSent("m_stage_clear_1").starts_with("stage=1 wave=5 rb=0 beaver=0 time="));
    // The receipt is empty, so the order id falls back to the transaction, and the price 1.5 is
    // written with two decimals.
    AppsFlyerInit::SendLog_AfPurchase({"gems", "USD", 1.5}, {"", "txn"}, "store", 2);
    EXPECT_TRUE(lastSent("af_purchase").starts_with("af_currency=USD af_revenue=1.50 af_order_id=txn "));

    // Four calls leave a single event; the others are held back by the sender itself, so callers
    // need no check of their own.
    for (const auto& [grade, count] : {std::pair{0, 1}, {1, 0}, {1, 10}, {1, 11}})
        AppsFlyerInit::SendLog_WeaponGet(grade, count);
    EXPECT_EQ(sentEvents("m_weapon_get").size(), 1u);
    AppsFlyerInit::SendLog_GetGem(7, 0, "g", 0);
    EXPECT_TRUE(sentEvents("m_get_gem").empty());
}

TEST_F(AnalyticsTest, SideModeAndPassEventsShiftOnlyTheirZeroBasedValues) {
    player();
    AppsFlyerInit::SendLog_DgSpeedRunResult(4, 1);
    AppsFlyerInit::SendLog_DgMineResult(1, 30, 50);
    AppsFlyerInit::SendLog_DgBossResult(4, 3);
    AppsFlyerInit::SendLog_DgMonsterResult(23, 2);
    AppsFlyerInit::SendLog_ExplorationResult(0, 2, 1);
    AppsFlyerInit::SendLog_Mission(3, 2, 0, 1, 0);
    AppsFlyerInit::SendLog_PassLv(6);
    const std::string baseMax = "stage=1 wave=1 rb=0 beaver=0 m_stage=1 m_wave=1 ";
    // Compare with the calls above: 4 becomes 5 in the speed run and boss events and 6 becomes 7
    // for the pass level, while the mine's 30, the monster stage 23 and all mission values go out
    // as given. Shifting those too would report a stage that was not played.
    for (const auto& [event, own] : {std::pair{"m_dg_001", "dg_stage=5 result=1"},
                                     {"m_dg_002", "dg_stage=30 result=1 score=30 best_score=50"},
                                     {"m_dg_003", "dg_stage=5 result=3"},
                                     {"m_dg_004", "dg_stage=23 result=2"},
                                     {"m_exploration_result", "e_lv=1 type=1 e_stage=3 result=1"},
                                     {"m_mission", "idx=3 n=2 lv=0 premium=1 get_type=0"},
                                     {"m_pass_lv", "lv=7 premium=0 noads=0"}})
        EXPECT_EQ(lastSent(event), baseMax + own) << event;
}

TEST_F(AnalyticsTest, ADeepLinkWaitsUntilItIsConsumed) {
    boot();
    DeepLinkResult result;
    result.value = "gift";
    services().attribution->deepLinkResolved.raise(result);
    // The result carries a value but its status is not Found, so nothing is kept for later.
    EXPECT_FALSE(AppsFlyerInit::ConsumePendingDeepLink());
    result.status = DeepLinkResult::Status::Found;
    services().attribution->deepLinkResolved.raise(result);
    EXPECT_EQ(AppsFlyerInit::ConsumePendingDeepLink(), "gift");
    // Consuming also clears the link, so one link cannot be acted on twice.
    EXPECT_FALSE(AppsFlyerInit::ConsumePendingDeepLink());
}

TEST_F(AnalyticsTest, TheFanOutHoldsAttributionEventsUntilReleased) {
    boot();
    KsAnalyticsProp fanOut;
    fanOut.AllEvent("mixed", {{"count", 3}, {"share", 0.5}, {"name", "cat"}});
    // Analytics gets the event at once with numbers kept as numbers. The attribution copy waits
    // for AppsflyerSendReadyLog and has every value turned into text.
    EXPECT_EQ(sentEvents("mixed", "analytics").at(0).dump(), R"({"count":3,"share":0.5,"name":"cat"})");
    EXPECT_TRUE(sentEvents("mixed").empty());
    fanOut.AppsflyerSendReadyLog();
    EXPECT_EQ(sentEvents("mixed").at(0).dump(), R"({"count":"3","share":"0.5","name":"cat"})");
}

TEST_F(AnalyticsTest, TheEventFilesStayBoundedAndKeepTheNewest) {
    player();
    // Each event is over a tenth of the limit, so 50 of them come to about five times what one
    // file may hold, and old entries have to go.
    const std::string padding(EventLog::maxBytes / 10, 'x');
    for (int i = 0; i < 50; ++i)
        AppsFlyerInit::Send("big", EventParameters{{"text", padding + "\n\xff"}}.set("n", i));
    EXPECT_LE(services().files->size(EventLog::file), EventLog::maxBytes);
    EXPECT_LE(services().files->size(EventLog::previousFile), EventLog::maxBytes);
    EXPECT_EQ(sentEvents("big").back()["n"], "49");
}

} // namespace
} // namespace qv
