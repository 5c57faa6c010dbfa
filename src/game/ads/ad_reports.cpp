/*
 * Sends ad revenue and the first eCPM to the analytics, attribution and social services.
 * LogAdRevenue works out what one impression paid and passes that same value along to them in
 * turn, while reportFirstEcpm relies on a stored flag to send its event once.
 */
#include "game/ads/ad_reports.h"

#include "game/ads/admob.h"
#include "game/boot/service_config.h"
#include "game/online/apps_flyer_init.h"
#include "game/online/firebase_manager.h"
#include "game/online/guarded_send.h"
#include "services/attribution.h"
#include "services/device.h"
#include "services/services.h"
#include "services/social_sdk.h"
#include "services/stored_settings.h"

namespace qv {
namespace {

void reportToAttribution(double value, const std::string& platform, const std::string& adFormat,
                         const std::string& adUnitId) {
    const std::string& country = services().device->info().country;
    const EventParameters parameters{
        {"country", country}, {"ad_unit", adUnitId},        {"ad_type", adFormat},
        {"placement", ""},    {"ad_platform", platform},    {"ad_source", platform},
        {"currency", "USD"},  {"ad_country_code", country}, {"af_currency", "USD"}};
    // A standard exception is logged and goes no further, so the social report that follows in
    // LogAdRevenue still runs.
    try {
        services().attribution->logAdRevenue({platform, "custom", "USD", value}, parameters);
    } catch (const std::exception& error) {
        logWarning("[AppsFlyer] logAdRevenue failed: {}", error.what());
    }
}

} // namespace

void LogAdRevenue(double ecpm, const std::string& adFormat, const std::string& adUnitId) {
    // eCPM is the price of a thousand impressions, so one is worth a thousandth of it, cut to four
    // decimals: 12.345 becomes 123.45, then 123, then 0.0123. An eCPM of 0.05 comes out as 0.
    const double value = std::trunc(ecpm / 1000 * 10000) / 10000;
    const std::string& platform = ServiceConfig::get().adPlatformName;

    FirebaseManager::report("ad_impression", {{"ad_platform", platform},
                                              {"ad_source", platform},
                                              {"ad_format", adFormat},
                                              {"value", value},
                                              {"currency", "USD"}});
    AppsFlyerInit::SendLog_AdImpression(adFormat, platform, platform, value, "USD");
    reportToAttribution(value, platform, adFormat, adUnitId);
    // An impression whose value was cut to 0 stops here, after the other services have had it.
    if (value <= 0 || !services().social->isInitialized()) return;
    guardedSend("Meta", "AdImpression", [&] {
        services().social->logAppEvent(
            "AdImpression", static_cast<float>(value),
            {{"fb_currency", "USD"}, {"ad_format", adFormat}, {"ad_platform", platform}});
    });
}

void reportFirstEcpm(double ecpm) {
    // An eCPM of 0 or less leaves the flag unset, so a later load can still report.
    if (ecpm <= 0 || services().settings->getInt(Admob::FIRST_ECPM_KEY) != 0) return;
    // Also the value of one impression, but without the cut to four decimals: 12.345 goes out as
    // 0.012345.
    FirebaseManager::report("first_ecpm", {{"ecpm", ecpm / 1000}});
    services().settings->setInt(Admob::FIRST_ECPM_KEY, 1);
}

} // namespace qv
