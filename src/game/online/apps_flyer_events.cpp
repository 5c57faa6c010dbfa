/*
 * Builds the game's analytics events and sends them through AppsFlyerInit::Send. Most SendLog
 * methods name an event and pass a callback that fills a Report; report runs it and sends the
 * result inside guardedSend. Blocks such as baseMax and abTest give the events their common
 * parameters, and reportOnce holds back events whose flag is already stored. Many indexes count
 * from 0 in the game and go out counting from 1, so look at each sender before changing a value.
 */
#include "base/format.h"
#include "game/adventure/adventure_system.h"
#include "game/boot/gamemanager.h"
#include "game/online/apps_flyer_init.h"
#include "game/online/event_blocks.h"
#include "game/online/guarded_send.h"
#include "game/online/report_records.h"
#include "game/progress/mission_system.h"
#include "game/shop/shop_system.h"
#include "services/services.h"
#include "services/stored_settings.h"

namespace qv {
namespace {

// An event being put together. Every method returns it, so a sender reads as its list of parameters.
class Report {
public:
    explicit Report(std::string name) : name_(std::move(name)) {}

    template <class Value>
    Report& set(const std::string& key, const Value& value) {
        parameters_.set(key, value);
        return *this;
    }
    // Takes a plain function pointer, which fits the shared blocks; a lambda with captures cannot
    // be passed here.
    Report& add(void (*block)(EventParameters&)) {
        block(parameters_);
        return *this;
    }
    Report& baseMax() { return add(AddBaseMax); }
    // Stage 4, wave 0 goes out as stage 5, wave 1. The event gets the AddBase block in place of
    // AddBaseMax, plus the place that the caller names.
    Report& baseAt(int stage, int wave) { return add(AddBase).set("stage", stage + 1).set("wave", wave + 1); }
    Report& player() { return baseMax().add(AddSession).add(AddSpec).abTest(); }
    Report& abTest() { return add(AddABTest); }
    Report& segment() { return set("segment", AppsFlyerInit::Segment); }
    Report& adventure() { return baseMax().set("e_lv", AdventureSystem::Lv() + 1); }
    // Adds to the adventure parameters: type 0 on map 2 goes out as type 1 and e_stage 3.
    Report& expedition(int type, int map) {
        return adventure().set("type", type + 1).set("e_stage", map + 1);
    }

    void send() const { AppsFlyerInit::Send(name_, parameters_); }

private:
    std::string name_;
    EventParameters parameters_;
};

using Fill = std::function<void(Report&)>;

// `label` names the event in the warning, where that differs from its name.
void report(const std::string& name, const Fill& fill, std::string_view label = {}) {
    // The event is filled inside the guard, so trouble while reading game state is handled like
    // trouble while sending. The callbacks capture locals by reference, so they must run before
    // this call returns.
    guardedSend("AppsFlyer", label.empty() ? name : label, [&] {
        Report event(name);
        fill(event);
        event.send();
    });
}

// The flag is stored first, so a send that fails is not tried again.
void reportOnce(const char* flag, Report event, std::string_view label) {
    // The caller has already built the event, outside this guard; only the flag and the sending
    // are covered. Parameters that may fail to be read therefore belong in report.
    guardedSend("AppsFlyer", label, [&] {
        if (services().settings->getInt(flag) == 1) return;
        services().settings->setInt(flag, 1);
        event.send();
    });
}

// Spending and earning share this layout, so the amount is called usegem in m_get_gem as well.
void reportGems(const std::string& name, int useType, int amount, std::string_view type, int change) {
    report(name, [&](Report& event) {
        event.baseMax().set("usetype", useType).set("usegem", amount).set("type", std::string(type));
        event.set("change", change).segment().abTest();
    });
}

// Sends the stage as it is given; the callers decide whether to add 1.
void reportRun(const std::string& name, int stage, int result) {
    report(name, [&](Report& event) { event.baseMax().set("dg_stage", stage).set("result", result); });
}

} // namespace

void AppsFlyerInit::SendLog_Install() {
    // The flag is kept in the settings, so later launches do not send the event again.
    reportOnce(INSTALL_PREF_KEY, Report("install"), "install");
}

void AppsFlyerInit::SendLog_Launch() {
    report("launch", [](Report& event) { event.player(); });
}

void AppsFlyerInit::SendLog_HeartBeat() const {
    // Whole seconds, with the fraction dropped: 59.9 counts as 59 when compared with the minimum.
    const int length = static_cast<int>(Time::realtime() - _sessionStartTime);
    if (length < HeartBeatMinSeconds) return;
    report("heart_beat", [&](Report& event) { event.player().set("time", length); });
}

void AppsFlyerInit::SendLog_AdImpression(const std::string& adFormat, const std::string& adSource,
                                         const std::string& adPlatform, double value,
                                         const std::string& currency) {
    guardedSend("AppsFlyer", "AdImpression", [&] {
        Report event("ad_impression");
        event.set("ad_format", adFormat).set("ad_source", adSource).set("ad_platform", adPlatform);
        event.set("value", formatNumber(value, "F6")).set("currency", currency).baseMax().abTest().send();
        // Comes after the impression and in its guard. If an exception ends the block earlier, the
        // flag of the first eCPM is still unset, and a later impression can report it.
        SendLog_FirstEcpm(value);
    });
}

// Called for every impression; the stored flag lets only the first one through. Its warnings carry
// the label of the impression it belongs to.
void AppsFlyerInit::SendLog_FirstEcpm(double ecpm) {
    reportOnce(FIRST_ECPM_PREF_KEY, Report("first_ecpm").set("ecpm", formatNumber(ecpm, "F6")),
               "AdImpression");
}

void AppsFlyerInit::SendLog_AdsReward(int idx) {
    report("m_ads_reward", [&](Report& event) { event.set("idx", idx).baseMax().segment(); });
}

void AppsFlyerInit::SendLog_AfPurchase(const PurchasedProduct& product, const PurchaseOrder& order,
                                       const std::string& place, int idx) {
    report("af_purchase", [&](Report& event) {
        event.set("af_currency", product.currencyCode)
            .set("af_revenue", formatNumber(product.localizedPrice, "F2"));
        event.set("af_order_id", storeOrderId(order)).set("af_content_id", product.id);
        // The count is the shop's own, so it includes this purchase only if the shop has counted
        // it before the call.
        event.set("af_quantity", 1).set("af_content_type", "inapp").set("count", ShopSystem::PurchaseCount());
        event.set("place", place).set("idx", idx).set("pass_lv", MissionSystem::RewardLv_Safe() + 1);
        event.baseMax().abTest();
    });
}

void AppsFlyerInit::SendLog_PurchaseInapp(int idx, const std::string& place) {
    guardedSend("AppsFlyer", "m_purchase_inapp", [&] {
        // Read once, so the event and the test below agree. The shop must have counted this
        // purchase already: the first one then gives 1 and also sends m_purchase_first, while a
        // count of 2 or more does not.
        const int count = ShopSystem::PurchaseCount();
        Report("m_purchase_inapp").baseMax().set("idx", idx).set("place", place).set("count", count).send();
        if (count == 1) SendLog_PurchaseFirst(idx, place);
    });
}

void AppsFlyerInit::SendLog_PurchaseFirst(int idx, const std::string& place) {
    const auto fill = [&](Report& event) { event.baseMax().set("idx", idx).set("place", place); };
    // The label is that of the event it follows, so a warning about either one reads
    // m_purchase_inapp.
    report("m_purchase_first", fill, "m_purchase_inapp");
}

void AppsFlyerInit::SendLog_PurchasePopup(int idx, const std::string& place) {
    report("m_purchase_popup", [&](Report& event) { event.baseMax().set("idx", idx).set("place", place); });
}

void AppsFlyerInit::SendLog_StageStart() {
    report("m_stage_start", [](Report& event) { event.baseMax().abTest(); });
}

void AppsFlyerInit::SendLog_StageClear(int clearedStage, int clearedWave, int tryCount) {
    const auto fill = [&](Report& event) {
        event.baseAt(clearedStage, clearedWave);
        // Floored first, because the format alone would round: 59.7 goes out as the text "59", not
        // "60".
        event.set("time", fmt::format("{:.0f}", std::floor(Gamemanager::TotalPlayTime_Current())));
        event.set("try", tryCount).abTest();
    };
    // The stage is part of the event's name: clearedStage 4 sends m_stage_clear_5. Warnings use
    // one label for all stages.
    report(fmt::format("m_stage_clear_{}", clearedStage + 1), fill, "m_stage_clear_n");
}

void AppsFlyerInit::SendLog_WaveClear(int stage, int wave) {
    report("m_wave_clear", [&](Report& event) { event.baseAt(stage, wave); });
}

void AppsFlyerInit::SendLog_WaveRatio(int stage, int wave, int percent) {
    // Only stage and wave are raised by 1; percent goes out as passed.
    report("m_wave_ratio", [&](Report& event) { event.baseAt(stage, wave).set("percent", percent); });
}

void AppsFlyerInit::SendLog_Rebirth(int getType) {
    report("m_rebirth", [&](Report& event) { event.baseMax().set("get_type", getType).abTest(); });
}

void AppsFlyerInit::SendLog_Tutorial(int idx, int sequence) {
    // Carries just these two numbers, without the blocks on progress or A/B groups.
    report("m_tutorial", [&](Report& event) { event.set("idx", idx).set("sequence", sequence); });
}

void AppsFlyerInit::SendLog_WeaponGet(int grade, int cnt) {
    // Other calls are dropped without a warning: grade 3 with a count of 10 is sent, with 11 it is
    // not.
    if (grade <= 0 || cnt < 1 || cnt > 10) return;
    report("m_weapon_get",
           [&](Report& event) { event.baseMax().set("grade", grade).set("grade_cnt", cnt).abTest(); });
}

void AppsFlyerInit::SendLog_BeaverGet() {
    report("m_beaver_get", [](Report& event) { event.baseMax().abTest(); });
}

void AppsFlyerInit::SendLog_UseGem(int useType, int useGem, std::string_view type, int change) {
    reportGems("m_use_gem", useType, useGem, type, change);
}

void AppsFlyerInit::SendLog_GetGem(int useType, int getGem, std::string_view type, int change) {
    // A gain of 0 or less is not reported, whereas SendLog_UseGem sends whatever amount it gets.
    if (getGem > 0) reportGems("m_get_gem", useType, getGem, type, change);
}

void AppsFlyerInit::SendLog_DgSpeedRunResult(int dgStage, int result) {
    // reportRun does not shift the stage, so it happens here: dgStage 0 goes out as 1.
    reportRun("m_dg_001", dgStage + 1, result);
}

void AppsFlyerInit::SendLog_DgMineResult(int result, int score, int bestScore) {
    report("m_dg_002", [&](Report& event) {
        // The score goes out twice: as dg_stage, the parameter that the other m_dg events use for
        // their stage, and under its own name.
        event.baseMax()
            .set("dg_stage", score)
            .set("result", result)
            .set("score", score)
            .set("best_score", bestScore);
    });
}

void AppsFlyerInit::SendLog_DgBossResult(int dgStage, int result) {
    reportRun("m_dg_003", dgStage + 1, result);
}

void AppsFlyerInit::SendLog_DgMonsterResult(int dgStage, int result) {
    // dgStage goes out as passed, without the 1 that the speed run and the boss add, so 3 stays 3.
    reportRun("m_dg_004", dgStage, result);
}

void AppsFlyerInit::SendLog_ExplorationStart(int type, int map_index) {
    report("m_exploration_start", [&](Report& event) { event.expedition(type, map_index); });
}

void AppsFlyerInit::SendLog_ExplorationResult(int type, int map_index, int result) {
    // Uses the same expedition parameters as the start event, so type and e_stage of the two can
    // be matched.
    report("m_exploration_result",
           [&](Report& event) { event.expedition(type, map_index).set("result", result); });
}

void AppsFlyerInit::SendLog_AbliCraft(int type, int useCore) {
    // Only type is raised by 1; useCore is an amount and goes out unchanged.
    report("m_abli_craft",
           [&](Report& event) { event.adventure().set("usetype", type + 1).set("usecore", useCore); });
}

void AppsFlyerInit::SendLog_Mission(int idx, int n, int lv, int premium, int get_type) {
    const auto fill = [&](Report& event) {
        event.baseMax()
            .set("idx", idx)
            .set("n", n)
            .set("lv", lv)
            .set("premium", premium)
            .set("get_type", get_type);
    };
    // The name is the same for every get_type; only the label in warnings sets type 1 apart.
    report("m_mission", fill, get_type == 1 ? "m_mission luxury" : "m_mission");
}

void AppsFlyerInit::SendLog_SeasonReset(int premium) {
    report("m_season_reset", [&](Report& event) { event.baseMax().set("premium", premium); });
}

void AppsFlyerInit::SendLog_PassLv(int lv) {
    report("m_pass_lv", [&](Report& event) {
        // Level 0 goes out as 1. The other two values are read at the time of sending, not passed
        // in.
        event.baseMax().set("lv", lv + 1).set("premium", seasonPassValue()).set("noads", NoAdsValue());
    });
}

void AppsFlyerInit::SendLog_SegmentPost(const std::string& campaign, const std::string& mediaSource,
                                        const std::string& installDate,
                                        const std::optional<std::string>& afStatus, int inappCnt,
                                        int rewardAdCnt, int segment, int test, const std::string& appVersion,
                                        const std::string& bundleId, const std::string& countryCode) {
    report("segment_post", [&](Report& event) {
        event.set("campaign", campaign).set("media_source", mediaSource).set("install_date", installDate);
        // Without a status the parameter is left out altogether, which keeps a missing status
        // distinct from an empty one.
        if (afStatus) event.set("af_status", *afStatus);
        event.set("inapp_cnt", inappCnt)
            .set("reward_ad_cnt", rewardAdCnt)
            .set("segment", segment)
            .set("test", test);
        event.set("app_version", appVersion).set("bundle_id", bundleId).set("country_code", countryCode);
    });
}

void AppsFlyerInit::SendLog_SegmentResponse(const ConfigResp* resp) {
    // A missing response sends no event at all, rather than one with empty fields.
    if (!resp) return;
    report("segment_response", [resp](Report& event) {
        event.set("segment", resp->segment)
            .set("rule_version", resp->rule_version)
            .set("reason", resp->reason);
        // The stage limits from here on go out as received, without the 1 that is added to the
        // game's own stage indexes.
        event.set("freecash_stage_min", resp->freecash_stage_min);
        event.set("freecash_stage_max_hud", resp->freecash_stage_max_hud);
        event.set("inter_stage_min", resp->inter_stage_min);
        event.set("offerwall_stage_min", resp->offerwall_stage_min);
        event.set("inter_cooltime", resp->inter_cooltime);
        event.set("inter_daily_cnt_rebirth", resp->inter_daily_cnt_rebirth);
        event.set("inter_daily_cnt_mine", resp->inter_daily_cnt_mine);
        event.set("inter_daily_cnt_challenge", resp->inter_daily_cnt_challenge);
        event.set("inter_daily_cnt_boss", resp->inter_daily_cnt_boss);
        event.set("inter_daily_cnt_hunt", resp->inter_daily_cnt_hunt);
        event.set("inter_daily_cnt_whole", resp->inter_daily_cnt_whole);
        event.set("weapon_01_ad_onoff", resp->weapon_01_ad_onoff);
        event.set("weapon_02_ad_onoff", resp->weapon_02_ad_onoff);
    });
}

void AppsFlyerInit::SendLog_SegmentResponseJson(const std::string& raw) {
    // Sends the text whole under one key, without parsing it, so it does not depend on the fields
    // that SendLog_SegmentResponse lists.
    report("segment_response_json", [&](Report& event) { event.set("json", raw); });
}

} // namespace qv
