#pragma once

#include "base/date.h"
#include "base/event.h"
#include "engine/motion/step.h"
#include "game/ads/interstitial_system.h"
#include "game/online/report_records.h"

#include <optional>

namespace qv {

// The player's ad rules, from the ad-optimization service: when interstitials may begin, how often and how
// many a day, and whether a merge offers the ad gun. The last answer is cached for the next launch; until
// one exists, built-in defaults follow the attribution segment.
class ServerConfigSystem {
public:
    using ConfigResp = qv::ConfigResp;

    // Sent as compact JSON, in this order.
    struct ConfigReq {
        std::string bundle_id, campaign, media_source, install_date;
        // Absent: the key is left out.
        std::optional<std::string> af_status;
        std::string country_code, platform = "aos";
        int inapp_cnt = 0, reward_ad_cnt = 0, segment = 0, test = 0;
        std::string app_version, uuid;
    };

    static constexpr double TimeoutSec = 2;
    static constexpr double ConversionWaitSec = 10;
    static constexpr double FailRetryDelaySec = 60;
    static constexpr double AttrWatchSec = 60;
    static constexpr double AttrPollSec = 2;
    static constexpr char DateFormat[] = "yyyy-MM-dd";
    static constexpr int TestFlag = 0;
    static constexpr char SegmentKey[] = "server_segment";
    static constexpr char CacheKey[] = "server_config_cache";
    static constexpr char InstallDateKey[] = "server_install_date";
    static constexpr char InstallSourceKey[] = "server_install_src";

    // The run's; there is none before the root.
    static Event<>& OnConfigApplied();
    // The run's, or false, 0, never and empty while there is none.
    static bool IsFetched();
    static int Segment();
    // Never while unset.
    static DateTime InstallDateUtc();
    static std::string InstallDateSource();

    void Init();
    // Once the save has reached the live systems: fetches, retries once, and watches the attribution.
    void OnSaveLoaded();

    // The last answer, else the defaults of the attribution segment.
    static ConfigResp Config();
    static ConfigResp EmbeddedDefaults(int segment);
    static int InterStageMin() { return Config().inter_stage_min; }
    static int InterCooltime() { return Config().inter_cooltime; }
    // 0 for a place that is not one.
    static int InterDailyCnt(InterstitialSystem::InterPlace place);
    static int InterDailyCntWhole() { return Config().inter_daily_cnt_whole; }
    static bool AdGunOn() { return Config().weapon_02_ad_onoff == 1; }
    static bool WeaponDailyAdOn() { return Config().weapon_01_ad_onoff == 1; }
    static int FreeCashStageMin() { return Config().freecash_stage_min; }
    static int FreeCashStageMaxHud() { return Config().freecash_stage_max_hud; }
    static int OfferwallStageMin() { return Config().offerwall_stage_min; }
    static std::string RuleVersion() { return Config().rule_version; }
    static std::string Reason() { return Config().reason; }

    // Takes a date that passes the sanity check and falls on an earlier day than the run keeps.
    static void SetInstallDateIfEarlier(DateTime utc, std::string_view source);

    // Missing fields read as 0 or empty. Nothing for text that is not a JSON object, or a field of the wrong
    // kind.
    static std::optional<ConfigResp> parseResponse(const std::string& text);
    static std::string serialise(const ConfigReq& request);

private:
    Step run();
    Step fetch();
    static ServerConfigSystem* Sys();
    ConfigReq makeRequest() const;
    void apply(const ConfigResp& record, const std::string& raw);
    void restoreInstallDate();
    void setInstallDate(DateTime utc, std::string_view source);

    Event<> onConfigApplied_;
    bool isFetched_ = false;
    int segment_ = 0;
    DateTime installDateUtc_;
    std::string installDateSource_;
    std::optional<ConfigResp> _config;
    bool _running = false, _posted = false;
    std::string _postedCampaign, _postedMediaSource;
};

} // namespace qv
