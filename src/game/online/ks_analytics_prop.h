#pragma once

#include "services/event_parameters.h"

#include <array>
#include <concepts>

namespace qv {

// Real when `dvalue` is above -1, else an integer when `value` is not negative, else a text.
struct KsParameter {
    std::string key;
    std::int64_t value = -1;
    double dvalue = -1;
    std::string strvalue;

    KsParameter(std::string key, std::integral auto value) : key(std::move(key)), value(value) {}
    KsParameter(std::string key, double value) : key(std::move(key)), dvalue(value) {}
    KsParameter(std::string key, std::string value) : key(std::move(key)), strvalue(std::move(value)) {}

    AnalyticsParameter typed() const;
    std::string text() const;
};

class KsAnalyticsBackEnd {
public:
    virtual ~KsAnalyticsBackEnd() = default;
    virtual void Event(const std::string& eventName, const std::vector<KsParameter>& args) = 0;
};

class KsFirebaseProp final : public KsAnalyticsBackEnd {
public:
    void Event(const std::string& eventName, const std::vector<KsParameter>& args) override;
};

// Holds its events while PluginSystem::IsInitAppsflyer is not set.
class KsAppsflyerProp final : public KsAnalyticsBackEnd {
public:
    void Event(const std::string& eventName, const std::vector<KsParameter>& args) override;
    void EventWithParameter(const std::string& eventName, const EventParameters& parameters);
    void AppsflyerReadyLogComplete();

private:
    std::vector<std::pair<std::string, EventParameters>> list_LogReady;
};

// Hands one event to several services. The game's own events go through AppsFlyerInit instead.
class KsAnalyticsProp {
public:
    void AllEvent(const std::string& eventName, const std::vector<KsParameter>& args = {});
    // 0 is the analytics service, 1 the attribution service.
    void TargetEvent(size_t index, const std::string& eventName, const std::vector<KsParameter>& args = {});
    void AppsflyerSendReadyLog() { appsflyer_.AppsflyerReadyLogComplete(); }

private:
    std::array<KsAnalyticsBackEnd*, 2> backEnds() { return {&firebase_, &appsflyer_}; }

    KsFirebaseProp firebase_;
    KsAppsflyerProp appsflyer_;
};

} // namespace qv
