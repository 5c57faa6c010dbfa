#pragma once

#include "base/event.h"
#include "services/event_parameters.h"

#include <map>

namespace qv {

struct DeepLinkResult {
    enum class Status { Found, NotFound, Error };

    Status status = Status::NotFound;
    std::string error;
    std::string value;
    bool deferred = false;
    std::string campaign;
    std::string mediaSource;
    std::map<std::string, std::string> link;
};

struct AdRevenue {
    std::string monetizationNetwork;
    std::string mediationNetwork;
    std::string currency;
    double revenue = 0;
};

// Tells where an install came from, and takes the game's events. Sending may throw.
class Attribution {
public:
    // The conversion data is a JSON object. It arrives some time after startSDK.
    Event<const std::string&> conversionSucceeded, conversionFailed;
    Event<const std::string&> appOpenAttributed, appOpenAttributionFailed;
    Event<const DeepLinkResult&> deepLinkResolved;

    virtual ~Attribution() = default;

    virtual void initSDK(const std::string& devKey, const std::string& appId) = 0;
    virtual void setAppInviteOneLinkID(const std::string& templateId) = 0;
    virtual void startSDK() = 0;
    // The same for the whole installation.
    virtual std::string getAppsFlyerId() = 0;
    virtual void sendEvent(const std::string& name, const EventParameters& parameters) = 0;
    virtual void logAdRevenue(const AdRevenue& revenue, const EventParameters& parameters) = 0;
};

} // namespace qv
