/*
 * Passes one event to the analytics and attribution services through a common interface. Analytics
 * receives typed values at once; attribution receives texts, and its events are queued until the
 * plugin flag is set and AppsflyerReadyLogComplete sends them.
 */
#include "game/online/ks_analytics_prop.h"

#include "base/format.h"
#include "base/log.h"
#include "game/boot/plugin_system.h"
#include "services/analytics.h"
#include "services/attribution.h"
#include "services/services.h"

namespace qv {

// The constructors fill one field and leave the numeric others at -1, which marks them as unset.
// An integer 0 therefore stays an integer, and a real 0.5 is picked before the integer is looked
// at.
AnalyticsParameter KsParameter::typed() const {
    if (dvalue > -1) return {key, dvalue};
    if (value >= 0) return {key, value};
    return {key, strvalue};
}

std::string KsParameter::text() const {
    return std::visit([](const auto& held) { return formatNumber(held); }, typed().value);
}

void KsFirebaseProp::Event(const std::string& eventName, const std::vector<KsParameter>& args) {
    AnalyticsParameters parameters;
    for (const KsParameter& arg : args) parameters.push_back(arg.typed());
    services().analytics->logEvent(eventName, parameters);
}

void KsAppsflyerProp::Event(const std::string& eventName, const std::vector<KsParameter>& args) {
    EventParameters parameters;
    for (const KsParameter& arg : args) parameters.set(arg.key, arg.text());
    // Parameters are already converted to text here, so a queued event keeps the values it had
    // when it was raised.
    if (!PluginSystem::IsInitAppsflyer) return list_LogReady.push_back({eventName, parameters});
    logInfo("sendEvent = {}", eventName);
    EventWithParameter(eventName, parameters);
}

void KsAppsflyerProp::EventWithParameter(const std::string& eventName, const EventParameters& parameters) {
    services().attribution->sendEvent(eventName, parameters);
}

void KsAppsflyerProp::AppsflyerReadyLogComplete() {
    // The list is emptied before sending, so a second call does not repeat these events.
    for (const auto& [eventName, parameters] : std::exchange(list_LogReady, {})) {
        logInfo("sendEvnet(list_LogReady) = {}", eventName);
        EventWithParameter(eventName, parameters);
    }
}

void KsAnalyticsProp::AllEvent(const std::string& eventName, const std::vector<KsParameter>& args) {
    for (KsAnalyticsBackEnd* backEnd : backEnds()) backEnd->Event(eventName, args);
}

void KsAnalyticsProp::TargetEvent(size_t index, const std::string& eventName,
                                  const std::vector<KsParameter>& args) {
    // An index of 2 or more makes at() throw std::out_of_range.
    backEnds().at(index)->Event(eventName, args);
}

} // namespace qv
