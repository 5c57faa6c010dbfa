/*
 * Brings up the attribution service in stages and keeps what it reports about the player's origin
 * in static fields. Creation loads the stored segment and hooks up the conversion listener on the
 * same node; onStart then initialises the SDK and arms a timer. The session begins in
 * StartAppsFlyer, called from outside or by that timer, whichever comes first. Conversion results
 * and deep links come back through the two static handlers at the end.
 */
#include "game/online/apps_flyer_init.h"

#include "game/boot/service_config.h"
#include "game/online/appsflyer_conversation_object.h"
#include "game/online/server_config_system.h"
#include "services/attribution.h"
#include "services/services.h"
#include "services/stored_settings.h"

#include <array>

namespace qv {
namespace {

// The session starts even when the ad network's consent flow never ends.
constexpr double FallbackStartSeconds = 10;
constexpr std::array<std::string_view, 3> Segment1MediaSources{"gnacompany_int", "buzzad_int", "adjoe_int"};

// Compares whole names without regard to case: "Adjoe_Int" matches, "adjoe_int_2" does not.
bool isSegment1Source(std::string_view mediaSource) {
    // Taking unsigned char matters, because std::tolower is undefined for negative values other
    // than EOF.
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    return std::ranges::any_of(Segment1MediaSources, [&](std::string_view source) {
        return std::ranges::equal(source, mediaSource, {}, lower, lower);
    });
}

// Tries ISO first, then the HTTP date form. When neither fits, the result is empty and the caller
// leaves the install date alone.
std::optional<DateTime> TryParseAfInstallTime(std::string_view text) {
    const auto iso = DateTime::parseIso(trim(text));
    return iso ? iso : DateTime::parseHttp(trim(text));
}

} // namespace

REGISTER_COMPONENT(AppsFlyerInit)

void AppsFlyerInit::onCreate() {
    instance = this;
    node().setName("AppsFlyerObject");
    // Must be loaded before a conversion arrives, since OnUserSegmentReceived takes a new segment
    // only while this is 0.
    Segment = services().settings->getInt(SEGMENT_PREF_KEY);
    node().add<AppsflyerConversationObject>().UserSegmentAction = OnUserSegmentReceived;
}

void AppsFlyerInit::onStart() {
    const ServiceConfig& config = ServiceConfig::get();
    Attribution& service = *services().attribution;
    service.initSDK(config.attributionDevKey, config.packageId);
    keep(service.deepLinkResolved.subscribe(OnDeepLink));
    service.setAppInviteOneLinkID(config.linkTemplateId);
    _sessionStartTime = Time::realtime();
    fallbackStart_ = after(FallbackStartSeconds, [this] { StartAppsFlyer(); });
}

void AppsFlyerInit::StartAppsFlyer() {
    if (std::exchange(_started, true)) return;
    fallbackStart_.stop();
    services().attribution->startSDK();
    _sessionStartTime = Time::realtime();
    logInfo("[AppsFlyer] startSDK called");
}

// Resuming restarts the clock, so time spent in the background is not counted as session time.
void AppsFlyerInit::onPause(bool paused) {
    if (paused)
        SendLog_HeartBeat();
    else
        _sessionStartTime = Time::realtime();
}

void AppsFlyerInit::Send(const std::string& eventName, const EventParameters& parameters) {
    services().attribution->sendEvent(eventName, parameters);
}

// The media source outranks the campaign: "adjoe_int" with campaign "CPA_IAP" gives 1. Among
// campaign words, which are case-sensitive, the IAP ones are tested first, so "IAPROAS_ADROAS"
// gives 2.
int AppsFlyerInit::ParseSegment(std::string_view campaign, std::string_view mediaSource) {
    const auto names = [campaign](std::string_view word) { return campaign.find(word) != campaign.npos; };
    if (isSegment1Source(mediaSource)) return 1;
    if (names("CPA_IAP") || names("IAPROAS")) return 2;
    return names("ADROAS") ? 1 : 0;
}

void AppsFlyerInit::OnUserSegmentReceived(const std::string& campaign, const std::string& mediaSource,
                                          const std::string& installTime,
                                          const std::optional<std::string>& afStatus) {
    Campaign = campaign;
    MediaSource = mediaSource;
    ConversionReceived = true;
    // A callback without a status keeps the one from an earlier callback.
    if (afStatus) AfStatus = afStatus;
    if (const auto installed = TryParseAfInstallTime(installTime))
        ServerConfigSystem::SetInstallDateIfEarlier(*installed, "af");

    const int segment = ParseSegment(campaign, mediaSource);
    logInfo(R"([AppsFlyer] OnUserSegmentReceived: campaign="{}" media_source="{}" -> segment={})", campaign,
            mediaSource, segment);
    // A result of 0 is not stored, so a later conversion can still decide the segment. A stored 1
    // is not replaced by a later 2.
    if (Segment != 0 || segment == 0) return;
    Segment = segment;
    services().settings->setInt(SEGMENT_PREF_KEY, segment);
}

void AppsFlyerInit::OnDeepLink(const DeepLinkResult& result) {
    using enum DeepLinkResult::Status;
    if (result.status != Found)
        return logInfo("[AppsFlyer] OnDeepLink: status={} error={}",
                       result.status == NotFound ? "NotFound" : "Error", result.error);
    // Set before the event is raised, so a listener can already consume it. With no listener yet,
    // it waits for ConsumePendingDeepLink; a newer link replaces it.
    PendingDeepLinkValue = result.value;
    logInfo(R"([AppsFlyer] OnDeepLink: deep_link_value="{}" deferred={} campaign="{}" media_source="{}")",
            result.value, result.deferred, result.campaign, result.mediaSource);
    DeepLinkReceived.raise(result.value, result.link);
}

} // namespace qv
