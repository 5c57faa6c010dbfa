/*
 * Follows the advertising rules from an HTTP answer to the getters the game reads, against a
 * loopback server, the settings cache or the local provider. The fixture holds the attribution
 * answer back and counts finished requests, so that a test can step game time up to a request and
 * then wait for the real socket. The other cases put text into the cache before boot and stall the
 * fetch, so that the stored text alone decides. Parsing and the install date are checked by direct
 * calls. Faults, settings and device options have to be in place before boot().
 */
#include "game/boot/service_config.h"
#include "game/online/apps_flyer_init.h"
#include "game/online/server_config_system.h"
#include "services/attribution.h"
#include "services/data_folder.h"
#include "services/device.h"
#include "services/local/local_ad_optimization.h"
#include "services/service_faults.h"
#include "services/stored_settings.h"
#include "support/game_test.h"
#include "support/loopback_server.h"
#include "support/sent_events.h"

#include <gmock/gmock.h>

#include <chrono>

namespace qv {
namespace {

using testing::HasSubstr;
using Place = InterstitialSystem::InterPlace;

// The cache test compares this text byte for byte, so spacing and field order count. It leaves out
// inter_daily_cnt_whole, which lets a test see that an absent count reads as 0.
constexpr char goodRules[] = R"({"segment":2,"rule_version":"7","reason":"test","inter_stage_min":3,)"
                             R"("inter_cooltime":30,"inter_daily_cnt_rebirth":4,"weapon_02_ad_onoff":1})";

class ServerConfigTest : public GameTest {
protected:
    // The result of player() is dropped: the call comes first so that a test can reach the
    // services before boot() and prepare settings and faults there.
    Services& outside() {
        player();
        return services();
    }

    // The conversion is held back, so that the first request waits its 10 s and goes to the server.
    void bootAgainst(LoopbackServer& server) {
        // Has to be set before boot(), because the wait for the conversion begins there.
        outside().faults->always("attribution.conversion", Fault::Stall);
        boot();
        counting_ = ServerConfigSystem::OnConfigApplied().subscribe([this] { ++outcomes_; });
        // Replaced after boot(), while the first request is still in its 10 s wait, so that this
        // request already goes to the loopback server.
        ServiceConfig::Instance()->adConfigUrl = server.url();
    }

    // Lets that much time pass, then spins frames that take none until a request has ended, so that no
    // time-out races a real request.
    void requestEndsWithin(double seconds) {
        // Taken before the wait, so a request that ends during it counts too: with 0 before and 1
        // after, the loop below is skipped at once.
        const int before = outcomes_;
        player().wait(seconds);
        // Measured on the real clock, since game time stands still in the loop. A failed ASSERT
        // here leaves just this helper, and the test goes on with its next line.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (outcomes_ == before) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no request ended";
            player().game().frame(0);
        }
    }

    // The values in force with no cache, no stored segment and no usable answer. Tests call it
    // after a failed request as well, to show that nothing of the bad answer was taken over.
    static void expectOrganicDefaults() {
        EXPECT_FALSE(ServerConfigSystem::IsFetched());
        EXPECT_EQ(ServerConfigSystem::InterStageMin(), 99999);
        EXPECT_EQ(ServerConfigSystem::InterDailyCntWhole(), 0);
        EXPECT_FALSE(ServerConfigSystem::AdGunOn());
    }

    std::string cached() { return outside().settings->getString(ServerConfigSystem::CacheKey); }

private:
    // Counts failed requests as well as good ones: the 503 case below would otherwise run into the
    // deadline of requestEndsWithin().
    int outcomes_ = 0;
    Subscription counting_;
};

TEST_F(ServerConfigTest, AnAnswerIsAppliedAndCachedAndAChangedCampaignAsksOnceMore) {
    LoopbackServer server;
    server.reply(200, "Content-Type: application/json", goodRules);
    bootAgainst(server);
    expectOrganicDefaults();

    // Half a second past the 10 s for which the request waits on the conversion.
    requestEndsWithin(10.5);
    EXPECT_THAT(server.lastRequest(),
                AllOf(testing::StartsWith("POST /get-config "), HasSubstr("Content-Type: application/json")));
    // Version and id are read from the running services and spliced into the expected text, so the
    // test does not depend on their values.
    const std::string version = outside().device->info().appVersion;
    const std::string uuid = outside().attribution->getAppsFlyerId();
    // The whole body is compared, so a renamed, added or reordered field fails here. The segment
    // is 0 because none is stored yet; the second request further down sends the 2 it was given.
    EXPECT_EQ(server.lastBody(),
              R"({"bundle_id":"local.quarvell","campaign":"","media_source":"","install_date":"2026-01-05",)"
              R"("country_code":"","platform":"aos","inapp_cnt":0,"reward_ad_cnt":0,"segment":0,"test":0,)"
              R"("app_version":")" +
                  version + R"(","uuid":")" + uuid + R"("})");
    EXPECT_EQ(lastSent("segment_post"),
              "campaign= media_source= install_date=2026-01-05 inapp_cnt=0 reward_ad_cnt=0 segment=0 test=0 "
              "app_version=" +
                  version + " bundle_id=local.quarvell country_code=");

    EXPECT_TRUE(ServerConfigSystem::IsFetched());
    EXPECT_EQ(ServerConfigSystem::InterStageMin(), 3);
    EXPECT_EQ(ServerConfigSystem::InterCooltime(), 30);
    EXPECT_EQ(ServerConfigSystem::InterDailyCnt(Place::Rebirth), 4);
    // Missing from the answer, so nothing may show.
    EXPECT_EQ(ServerConfigSystem::InterDailyCntWhole(), 0);
    EXPECT_TRUE(ServerConfigSystem::AdGunOn());
    EXPECT_EQ(ServerConfigSystem::Segment(), 2);
    // The segment is stored under a key of its own besides the cached text, and a later launch
    // finds both.
    EXPECT_EQ(outside().settings->getInt(ServerConfigSystem::SegmentKey), 2);
    // What is cached is the answer as received, not a version written out again from the parsed
    // fields.
    EXPECT_EQ(cached(), goodRules);
    EXPECT_THAT(lastSent("segment_response"), HasSubstr("segment=2 rule_version=7 reason=test"));
    EXPECT_EQ(sentEvents("segment_response_json").at(0)["json"], goodRules);

    // An empty status is sent as it is; only an unknown one is left out.
    AppsFlyerInit::Campaign = "kr_ADROAS";
    AppsFlyerInit::AfStatus = "";
    // The changed campaign is noticed without any call from here, within about two seconds of game
    // time.
    requestEndsWithin(2.1);
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_THAT(server.lastBody(), AllOf(HasSubstr(R"("campaign":"kr_ADROAS")"),
                                         HasSubstr(R"("af_status":"")"), HasSubstr(R"("segment":2)")));
    // Two more minutes without another change bring no third request, so one change costs one
    // request.
    player().wait(120);
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(ServerConfigTest, AFailedFetchIsRetriedOnceAMinuteLaterAndTheRulesStay) {
    LoopbackServer server;
    // The server asks for a retry after one second, but the count below stays at 1 for 59 s: the
    // header does not shorten the minute.
    server.reply(503, "Retry-After: 1");
    bootAgainst(server);

    requestEndsWithin(10.5);
    EXPECT_EQ(server.requestCount(), 1);
    expectOrganicDefaults();
    // Changed between the two requests, so that the retry meets a 200 whose body holds no rules.
    // The status alone must not be enough.
    server.reply(200, "Content-Type: text/html", "<html>busy</html>");
    player().wait(59);
    EXPECT_EQ(server.requestCount(), 1);

    // 59 s and 1.5 s together pass the 60 s between the failure and its retry.
    requestEndsWithin(1.5);
    EXPECT_EQ(server.requestCount(), 2);
    expectOrganicDefaults();
    EXPECT_EQ(cached(), "");
    EXPECT_TRUE(sentEvents("segment_response").empty());
    // Three further minutes show that the second failure is not followed by another retry.
    player().wait(180);
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(ServerConfigTest, ASlowAnswerAndNoAnswerLeaveTheRulesAsTheyWere) {
    LoopbackServer server;
    server.reply(200, "Content-Type: application/json", goodRules);
    // The body is a good one, so if the defaults still stand after the request has ended, the
    // answer came too late to be used.
    server.delay(2.5);
    bootAgainst(server);
    requestEndsWithin(10.5);
    expectOrganicDefaults();

    // The delay is taken away before the retry, so that this time the closed connection is the
    // cause and not the time-out.
    server.delay(0);
    server.hangUp();
    requestEndsWithin(60.5);
    EXPECT_EQ(server.requestCount(), 2);
    expectOrganicDefaults();
}

TEST_F(ServerConfigTest, TheCachedRulesHoldFromTheNextLaunchOn) {
    // Both keys are written before boot(), which reads them, as an earlier launch would have left
    // them.
    outside().settings->setString(ServerConfigSystem::CacheKey, goodRules);
    outside().settings->setInt(ServerConfigSystem::SegmentKey, 2);
    // With the fetch stalled no answer can replace the cache, so the values below come from the
    // settings alone.
    outside().faults->always("adConfig.get", Fault::Stall);
    boot();
    EXPECT_TRUE(ServerConfigSystem::IsFetched());
    EXPECT_EQ(ServerConfigSystem::InterStageMin(), 3);
    EXPECT_EQ(ServerConfigSystem::Segment(), 2);
}

// Every field apart, so that no rule can be read from a neighbour's.
TEST_F(ServerConfigTest, EachRuleIsReadFromItsOwnField) {
    // The numbers run from 3 to 13 without a repeat and the two flags differ, so a getter that
    // reads the wrong field returns a visibly wrong value.
    outside().settings->setString(
        ServerConfigSystem::CacheKey,
        R"({"segment":1,"rule_version":"r2","reason":"why","freecash_stage_min":3,"freecash_stage_max_hud":4,)"
        R"("inter_stage_min":5,"offerwall_stage_min":6,"inter_cooltime":7,"inter_daily_cnt_rebirth":8,)"
        R"("inter_daily_cnt_mine":9,"inter_daily_cnt_challenge":10,"inter_daily_cnt_boss":11,)"
        R"("inter_daily_cnt_hunt":12,"inter_daily_cnt_whole":13,"weapon_01_ad_onoff":1,"weapon_02_ad_onoff":0})");
    outside().faults->always("adConfig.get", Fault::Stall);
    boot();
    using S = ServerConfigSystem;
    EXPECT_EQ(S::RuleVersion(), "r2");
    EXPECT_EQ(S::Reason(), "why");
    // The last entry casts 5 to a place that has no count of its own, and expects 0 rather than
    // the count of one of the five places.
    EXPECT_EQ((std::array{S::FreeCashStageMin(), S::FreeCashStageMaxHud(), S::InterStageMin(),
                          S::OfferwallStageMin(), S::InterCooltime(), S::InterDailyCnt(Place::Rebirth),
                          S::InterDailyCnt(Place::Mine), S::InterDailyCnt(Place::Challenge),
                          S::InterDailyCnt(Place::Boss), S::InterDailyCnt(Place::Hunt),
                          S::InterDailyCntWhole(), S::InterDailyCnt(static_cast<Place>(5))}),
              (std::array{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0}));
    EXPECT_TRUE(S::WeaponDailyAdOn());
    EXPECT_FALSE(S::AdGunOn());

    // Attributions 0 to 2 give the segment of the same number; 3 is outside that range and falls
    // back to segment 0.
    for (const auto& [attribution, segment] : {std::pair{0, 0}, {1, 1}, {2, 2}, {3, 0}})
        EXPECT_EQ(S::EmbeddedDefaults(attribution).segment, segment) << attribution;
}

TEST_F(ServerConfigTest, AnUnreadableCacheGivesTheDefaultsOfTheSegment) {
    // Broken twice: the closing brace is missing, and the number is given as a string.
    outside().settings->setString(ServerConfigSystem::CacheKey, R"({"inter_stage_min": "3")");
    // Segment 1 has defaults unlike the organic ones, a first stage of 12 instead of 99999 and a
    // daily total of 99999 instead of 0, so the test can tell which set was chosen.
    outside().settings->setInt(AppsFlyerInit::SEGMENT_PREF_KEY, 1);
    outside().faults->always("adConfig.get", Fault::Stall);
    boot();
    EXPECT_FALSE(ServerConfigSystem::IsFetched());
    EXPECT_EQ(ServerConfigSystem::InterStageMin(), 12);
    EXPECT_EQ(ServerConfigSystem::InterDailyCnt(Place::Rebirth), 6);
    EXPECT_EQ(ServerConfigSystem::InterDailyCnt(Place::Mine), 2);
    EXPECT_EQ(ServerConfigSystem::InterDailyCntWhole(), 99999);
    EXPECT_TRUE(ServerConfigSystem::AdGunOn());
    // Dropped in memory only, until an answer replaces it.
    EXPECT_EQ(cached(), R"({"inter_stage_min": "3")");
}

TEST_F(ServerConfigTest, AnswersOfTheWrongShapeAreRefused) {
    // Well-formed but 100,000 arrays deep. The parser has to refuse it, where plain recursion
    // could use up the stack.
    const std::string deep = R"({"extra":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    // 4294967296 is 2 to the power of 32 and would become 0 if cut to 32 bits, so it has to be
    // refused and not wrapped. 1.5 is a number but not a whole one. One field of the wrong type
    // refuses the whole answer.
    for (const std::string text :
         {"", "garbage", "[1,2]", "null", R"({"inter_stage_min":"3"})", R"({"inter_stage_min":1.5})",
          R"({"inter_stage_min":4294967296})", R"({"reason":7})", deep.c_str()})
        EXPECT_FALSE(ServerConfigSystem::parseResponse(text).has_value()) << text.substr(0, 40);
    // The opposite case: a null string reads as empty, a missing count as 0, and an unknown field
    // is passed over.
    const auto sparse = ServerConfigSystem::parseResponse(R"({"inter_cooltime":5,"reason":null,"extra":[]})");
    ASSERT_TRUE(sparse);
    EXPECT_EQ(sparse->inter_cooltime, 5);
    EXPECT_EQ(sparse->reason, "");
    EXPECT_EQ(sparse->inter_daily_cnt_whole, 0);
}

TEST_F(ServerConfigTest, TheLocalProviderTurnsInterstitialsAndTheAdGunOn) {
    boot();
    // No fault and no server address are set here, so the rules come from the local file, whose
    // text the last check finds in the cache.
    ASSERT_TRUE(player().waitUntil([] { return ServerConfigSystem::IsFetched(); }));
    EXPECT_TRUE(ServerConfigSystem::AdGunOn());
    EXPECT_GT(ServerConfigSystem::InterDailyCnt(Place::Rebirth), 0);
    EXPECT_GT(ServerConfigSystem::InterDailyCntWhole(), 0);
    EXPECT_EQ(cached(), outside().files->read(localAdConfigFile));
}

TEST_F(ServerConfigTest, AnInstallDateMustBeBelievableAndOnlyAnEarlierDayReplacesIt) {
    options.device.platform = Platform::Android;
    // One hour before 2020 begins. The date is not believed, and the current game day takes its
    // place with the source "new".
    options.device.firstInstallTime = DateTime::of(2019, 12, 31, 23);
    boot();
    EXPECT_EQ(ServerConfigSystem::InstallDateUtc().date(), DateTime::of(2026, 1, 5));
    EXPECT_EQ(ServerConfigSystem::InstallDateSource(), "new");

    // The same day as the stored one, so it is refused although 01:00 is early in that day: days
    // are compared, not hours.
    ServerConfigSystem::SetInstallDateIfEarlier(DateTime::of(2026, 1, 5, 1), "af");
    EXPECT_EQ(ServerConfigSystem::InstallDateSource(), "new");
    ServerConfigSystem::SetInstallDateIfEarlier(DateTime::of(2028, 1, 1), "af");
    EXPECT_EQ(ServerConfigSystem::InstallDateSource(), "new");
    // One hour before midnight is enough to fall on an earlier day. In memory the hour is kept,
    // while the settings below hold the day alone.
    ServerConfigSystem::SetInstallDateIfEarlier(DateTime::of(2026, 1, 4, 23), "af");
    EXPECT_EQ(ServerConfigSystem::InstallDateUtc(), DateTime::of(2026, 1, 4, 23));
    EXPECT_EQ(ServerConfigSystem::InstallDateSource(), "af");
    EXPECT_EQ(outside().settings->getString(ServerConfigSystem::InstallDateKey), "2026-01-04");
    EXPECT_EQ(outside().settings->getString(ServerConfigSystem::InstallSourceKey), "af");
}

} // namespace
} // namespace qv
