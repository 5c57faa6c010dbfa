/*
 * Keeps one set of ad rules for the run and refreshes it from a remote service. Init loads the
 * cached answer and the install date; OnSaveLoaded then starts one background step, run, which
 * calls fetch at most three times. A readable answer goes through parseResponse to apply, which
 * stores it, caches its raw text and raises the event. The static getters reach the same object
 * through Sys. Init has to come before OnSaveLoaded, since a request carries the stored segment
 * and install date.
 */
#include "game/online/server_config_system.h"

#include "base/json_depth.h"
#include "engine/scene/time.h"
#include "game/boot/game_root.h"
#include "game/boot/kestrova_native.h"
#include "game/boot/service_config.h"
#include "game/boot/waits.h"
#include "game/online/apps_flyer_init.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/shop/shop_system.h"
#include "services/ad_optimization.h"
#include "services/attribution.h"
#include "services/device.h"
#include "services/http.h"
#include "services/services.h"
#include "services/stored_settings.h"

#include <nlohmann/json.hpp>

namespace qv {
namespace {

using Json = nlohmann::ordered_json;

StoredSettings& settings() {
    return *services().settings;
}

// With the clock in 2025 this accepts 2020 to 2026, so a date just ahead of the clock at the turn
// of the year still passes.
bool passesSanityCheck(DateTime utc) {
    return utc.year() >= 2020 && utc.year() <= Time::utcNow().year() + 1;
}

// Exactly "yyyy-MM-dd".
std::optional<DateTime> parseDate(std::string_view text) {
    // The length test comes first and stops the evaluation, so the fixed positions exist whenever
    // they are read. A month without its leading zero makes nine characters and is refused.
    const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                        std::ranges::all_of(std::array{0, 1, 2, 3, 5, 6, 8, 9},
                                            [&](int i) { return text[i] >= '0' && text[i] <= '9'; });
    return shaped ? DateTime::parseIso(text) : std::nullopt;
}

// A missing key or a null leaves the field at its default, while a value of the wrong kind fails,
// which parseResponse turns into no record at all.
template <class T>
void read(const Json& object, const char* key, T& field) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return;
    // 1.0 is refused because the parser reads it as a float, and 3000000000 because it is past the
    // int maximum of 2147483647; get would narrow it without an error.
    if constexpr (std::is_same_v<T, int>) {
        if (!found->is_number_integer() || *found < std::numeric_limits<int>::min() ||
            *found > std::numeric_limits<int>::max())
            fail("'{}' is not a whole number", key);
    } else if (!found->is_string()) {
        fail("'{}' is not a text", key);
    }
    field = found->get<T>();
}

// A failed lookup counts as no id, so makeRequest can go on to deviceId.
std::string attributionId() {
    try {
        return services().attribution->getAppsFlyerId();
    } catch (const std::exception&) {
        return {};
    }
}

std::string deviceId() {
    try {
        return KestrovaNative::getDeviceUniqueId();
    } catch (const std::exception&) {
        return {};
    }
}

// Both transports answer on a later frame; the step looks for the answer once a frame.
struct PendingAnswer {
    std::optional<HttpResponse> response;
};

// An empty configured address sends the body through the adConfig service, any other sends it over
// HTTP. The callback holds its own share of pending, so the place for the answer lives as long as
// either side needs it.
void post(const std::string& body, const std::shared_ptr<PendingAnswer>& pending) {
    const auto receive = [pending](const HttpResponse& response) { pending->response = response; };
    std::string base = ServiceConfig::get().adConfigUrl;
    if (base.empty()) return services().adConfig->getConfig(body, receive);
    while (base.ends_with('/')) base.pop_back();
    services().http->send({.url = base + "/get-config",
                           .timeoutSeconds = ServerConfigSystem::TimeoutSec,
                           .body = body,
                           .headers = {{"Content-Type", "application/json"}}},
                          receive);
}

} // namespace

ServerConfigSystem::ConfigResp ServerConfigSystem::EmbeddedDefaults(int segment) {
    if (segment == 1)
        return {.segment = 1,
                .rule_version = "0",
                .reason = "client_embedded_default",
                .freecash_stage_min = 15,
                .freecash_stage_max_hud = 35,
                .inter_stage_min = 12,
                .offerwall_stage_min = 10,
                .inter_daily_cnt_rebirth = 6,
                .inter_daily_cnt_mine = 2,
                .inter_daily_cnt_whole = 99999,
                .weapon_02_ad_onoff = 1};
    // Only 1 and 2 survive as segment numbers; 5, for instance, becomes 0. The daily counts not
    // set here keep the defaults of ConfigResp.
    return {.segment = segment == 2 ? 2 : 0,
            .rule_version = "0",
            .reason = "client_embedded_default",
            .freecash_stage_min = 99999,
            .freecash_stage_max_hud = 99999,
            .inter_stage_min = 99999,
            .offerwall_stage_min = 99999};
}

// Null before the root exists, which lets the getters answer without one. OnConfigApplied goes
// through Instance instead.
ServerConfigSystem* ServerConfigSystem::Sys() {
    GameRoot* root = GameRoot::GetInstance();
    return root ? &root->serverConfigSystem() : nullptr;
}

Event<>& ServerConfigSystem::OnConfigApplied() {
    return GameRoot::Instance().serverConfigSystem().onConfigApplied_;
}

bool ServerConfigSystem::IsFetched() {
    const ServerConfigSystem* system = Sys();
    return system && system->isFetched_;
}

int ServerConfigSystem::Segment() {
    const ServerConfigSystem* system = Sys();
    return system ? system->segment_ : 0;
}

DateTime ServerConfigSystem::InstallDateUtc() {
    const ServerConfigSystem* system = Sys();
    return system ? system->installDateUtc_ : DateTime{};
}

std::string ServerConfigSystem::InstallDateSource() {
    const ServerConfigSystem* system = Sys();
    return system ? system->installDateSource_ : std::string{};
}

// Returns a copy, so a later answer does not change values a caller already holds. The fallback
// follows AppsFlyerInit::Segment and not segment_, so without a record Config().segment and
// Segment() can differ.
ServerConfigSystem::ConfigResp ServerConfigSystem::Config() {
    const ServerConfigSystem* system = Sys();
    return system && system->_config ? *system->_config : EmbeddedDefaults(AppsFlyerInit::Segment);
}

int ServerConfigSystem::InterDailyCnt(InterstitialSystem::InterPlace place) {
    using enum InterstitialSystem::InterPlace;
    const ConfigResp config = Config();
    switch (place) {
    case Rebirth: return config.inter_daily_cnt_rebirth;
    case Mine: return config.inter_daily_cnt_mine;
    case Challenge: return config.inter_daily_cnt_challenge;
    case Boss: return config.inter_daily_cnt_boss;
    case Hunt: return config.inter_daily_cnt_hunt;
    }
    return 0;
}

// Reads both the service's answer and the cached text, so both meet the same checks. One bad field
// rejects the whole record.
std::optional<ServerConfigSystem::ConfigResp> ServerConfigSystem::parseResponse(const std::string& text) {
    try {
        refuseDeepJson(text, "the ad rules");
        const Json object = Json::parse(text);
        if (!object.is_object()) return std::nullopt;
        ConfigResp record;
        read(object, "segment", record.segment);
        read(object, "rule_version", record.rule_version);
        read(object, "reason", record.reason);
        read(object, "freecash_stage_min", record.freecash_stage_min);
        read(object, "freecash_stage_max_hud", record.freecash_stage_max_hud);
        read(object, "inter_stage_min", record.inter_stage_min);
        read(object, "offerwall_stage_min", record.offerwall_stage_min);
        read(object, "inter_cooltime", record.inter_cooltime);
        read(object, "inter_daily_cnt_rebirth", record.inter_daily_cnt_rebirth);
        read(object, "inter_daily_cnt_mine", record.inter_daily_cnt_mine);
        read(object, "inter_daily_cnt_challenge", record.inter_daily_cnt_challenge);
        read(object, "inter_daily_cnt_boss", record.inter_daily_cnt_boss);
        read(object, "inter_daily_cnt_hunt", record.inter_daily_cnt_hunt);
        read(object, "inter_daily_cnt_whole", record.inter_daily_cnt_whole);
        read(object, "weapon_01_ad_onoff", record.weapon_01_ad_onoff);
        read(object, "weapon_02_ad_onoff", record.weapon_02_ad_onoff);
        return record;
    } catch (const std::exception& error) {
        logWarning("[ServerConfig] unreadable rules: {}", error.what());
        return std::nullopt;
    }
}

std::string ServerConfigSystem::serialise(const ConfigReq& request) {
    Json body{{"bundle_id", request.bundle_id},
              {"campaign", request.campaign},
              {"media_source", request.media_source},
              {"install_date", request.install_date}};
    // ordered_json writes keys in the order of insertion, so this has to stand between
    // install_date and country_code to keep its place.
    if (request.af_status) body["af_status"] = *request.af_status;
    body["country_code"] = request.country_code;
    body["platform"] = request.platform;
    body["inapp_cnt"] = request.inapp_cnt;
    body["reward_ad_cnt"] = request.reward_ad_cnt;
    body["segment"] = request.segment;
    body["test"] = request.test;
    body["app_version"] = request.app_version;
    body["uuid"] = request.uuid;
    // Invalid UTF-8 in a value becomes the replacement character; the default handler would throw.
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The segment has its own key, so it survives a cache that no longer parses. With a readable cache
// IsFetched is already true here, before this run has had an answer.
void ServerConfigSystem::Init() {
    segment_ = settings().getInt(SegmentKey);
    if (const std::string cache = settings().getString(CacheKey); !cache.empty()) {
        _config = parseResponse(cache);
        isFetched_ = _config.has_value();
    }
    restoreInstallDate();
}

// Tries the stored day, then the platform's install time, then the current time. The last two are
// written back, so the next launch finds a stored day.
void ServerConfigSystem::restoreInstallDate() {
    if (const auto stored = parseDate(settings().getString(InstallDateKey))) {
        installDateUtc_ = *stored;
        installDateSource_ = settings().getString(InstallSourceKey);
        return;
    }
    try {
        const DateTime installed = KestrovaNative::getFirstInstallTime();
        // The failure is caught below, so an unbelievable time ends like a failed call: the
        // current time with the source "new".
        if (!passesSanityCheck(installed)) fail("the install time {} is not believable", installed.toIso());
        return setInstallDate(installed, "android_pm");
    } catch (const std::exception&) {
        setInstallDate(Time::utcNow(), "new");
    }
}

// Memory keeps the full time but the settings keep only the day, so after a restart the date comes
// back without its hour.
void ServerConfigSystem::setInstallDate(DateTime utc, std::string_view source) {
    installDateUtc_ = utc;
    installDateSource_ = source;
    settings().setString(InstallDateKey, utc.format(DateFormat));
    settings().setString(InstallSourceKey, installDateSource_);
}

void ServerConfigSystem::SetInstallDateIfEarlier(DateTime utc, std::string_view source) {
    ServerConfigSystem* system = Sys();
    if (!system || !passesSanityCheck(utc)) return;
    // Whole days are compared: with the 10th at 08:00 kept, the 10th at 01:00 is refused and the
    // 9th at 23:00 is taken. An unset date gives way to any that passed the check.
    if (!system->installDateUtc_.isNever() && utc.date() >= system->installDateUtc_.date()) return;
    system->setInstallDate(utc, source);
}

void ServerConfigSystem::OnSaveLoaded() {
    onConfigApplied_.raise();
    // The event goes out on each call, but this flag is not cleared again, so only the first call
    // starts the step.
    if (std::exchange(_running, true)) return;
    GameRoot::Instance().start(run());
}

Step ServerConfigSystem::run() {
    const auto converted = [] { return AppsFlyerInit::ConversionReceived; };
    co_await untilOrTimeout(converted, ConversionWaitSec);
    co_await fetch();
    // fetch sets _posted only after a readable answer. A failure gets one more try 60 seconds
    // later, and a second failure ends the step.
    if (!_posted) {
        co_await realSeconds(FailRetryDelaySec);
        co_await fetch();
        if (!_posted) co_return;
    }
    for (const double end = Time::unscaledTime() + AttrWatchSec; Time::unscaledTime() < end;) {
        // Compared with what the last accepted request carried, so a change made while that
        // request was on its way is noticed too. One more request is sent, and the step ends
        // whatever its result.
        if (AppsFlyerInit::Campaign != _postedCampaign || AppsFlyerInit::MediaSource != _postedMediaSource) {
            co_await fetch();
            co_return;
        }
        co_await realSeconds(AttrPollSec);
    }
}

// Reads everything at the moment of the call, so each fetch sends the current attribution. Both
// counts are 0 until the save is loaded, and platform keeps the struct's default.
ServerConfigSystem::ConfigReq ServerConfigSystem::makeRequest() const {
    const DeviceInfo& device = services().device->info();
    std::string uuid = attributionId();
    if (uuid.empty()) uuid = deviceId();
    return {.bundle_id = ServiceConfig::get().packageId,
            .campaign = AppsFlyerInit::Campaign,
            .media_source = AppsFlyerInit::MediaSource,
            .install_date = installDateUtc_.isNever() ? "" : installDateUtc_.format(DateFormat),
            .af_status = AppsFlyerInit::AfStatus,
            .country_code = device.country,
            .inapp_cnt = GameRoot::LoadComplete() ? ShopSystem::PurchaseCount() : 0,
            .reward_ad_cnt =
                GameRoot::LoadComplete() ? UserDataSystem::Get<SystemDataModel>().AdWatchCount : 0,
            .segment = segment_,
            .test = TestFlag,
            .app_version = device.appVersion,
            .uuid = uuid};
}

Step ServerConfigSystem::fetch() {
    const ConfigReq request = makeRequest();
    AppsFlyerInit::SendLog_SegmentPost(request.campaign, request.media_source, request.install_date,
                                       request.af_status, request.inapp_cnt, request.reward_ad_cnt,
                                       request.segment, request.test, request.app_version, request.bundle_id,
                                       request.country_code);
    const auto pending = std::make_shared<PendingAnswer>();
    post(serialise(request), pending);
    const auto answered = [pending] { return pending->response.has_value(); };
    // The wait has no limit of its own: the step goes on only after the transport has called back.
    co_await until(answered);

    const HttpResponse& response = *pending->response;
    const std::optional<ConfigResp> record = response.ok() ? parseResponse(response.body) : std::nullopt;
    // A failed or unreadable answer changes no rule and leaves _posted as it was, yet the event
    // still goes out to the listeners.
    if (!record) co_return onConfigApplied_.raise();
    AppsFlyerInit::SendLog_SegmentResponse(&*record);
    AppsFlyerInit::SendLog_SegmentResponseJson(response.body);
    apply(*record, response.body);
    _posted = true;
    _postedCampaign = request.campaign;
    _postedMediaSource = request.media_source;
}

// All state is in place before the event is raised, so a listener that calls Config or Segment
// sees the new rules. Init parses the cached raw text again at the next launch.
void ServerConfigSystem::apply(const ConfigResp& record, const std::string& raw) {
    segment_ = record.segment;
    settings().setInt(SegmentKey, segment_);
    _config = record;
    isFetched_ = true;
    settings().setString(CacheKey, raw);
    onConfigApplied_.raise();
}

} // namespace qv
