/*
 * Stands in for the attribution, analytics and social providers by appending events to three event
 * logs in the data folder: "attribution", "analytics" and "social". Logging calls that can be made
 * to fail ask ServiceFaults first and throw before anything is appended, so a failed event leaves
 * no entry. The two calls with a delayed result, startSDK and initialize, go through
 * ServiceFaults::answer instead and report by event or callback. The objects keep references into
 * the Services they were built from, which must outlive them.
 */
#include "services/local/local_reporting.h"

#include "base/log.h"
#include "services/analytics.h"
#include "services/attribution.h"
#include "services/data_folder.h"
#include "services/local/event_log.h"
#include "services/service_faults.h"
#include "services/social_sdk.h"
#include "services/stored_settings.h"

#include <random>

namespace qv {
namespace {

// Fault::Fail alone throws; with another fault the call goes on as normal, though take has already
// been asked.
void throwOnFault(ServiceFaults& faults, const std::string& call) {
    if (faults.take(call) == Fault::Fail) fail("{} failed", call);
}

// The fixed entries come first and the caller's follow. Keys are not merged: a parameter named
// "revenue" passed to logAdRevenue appears beside the fixed one.
AnalyticsParameters joined(AnalyticsParameters first, const EventParameters& texts) {
    for (const auto& [key, value] : texts.entries()) first.push_back({key, value});
    return first;
}

class LocalAttribution final : public Attribution {
public:
    // The log is built from files_, so files_ has to stay declared before log_: members are
    // initialised in order of declaration.
    explicit LocalAttribution(const Services& others)
        : faults_(*others.faults), files_(*others.files), settings_(*others.settings),
          log_(files_, "attribution") {}

    void initSDK(const std::string&, const std::string&) override {}
    void setAppInviteOneLinkID(const std::string&) override {}

    void startSDK() override {
        // The file is read when the answer comes, not when startSDK is called. An outcome other
        // than Succeeded raises conversionFailed, whether or not the file exists.
        faults_.answer("attribution.conversion", [this](Outcome outcome) {
            if (outcome != Outcome::Succeeded) return conversionFailed.raise("no conversion data");
            conversionSucceeded.raise(files_.read("conversion.json").value_or(R"({"af_status":"Organic"})"));
        });
    }

    // The id is made on the first call and read back from the settings afterwards. Two 32-bit
    // values are padded to eight hex digits each, so 42 and 255 give "local-0000002a000000ff".
    std::string getAppsFlyerId() override {
        const std::string key = "local_attribution_id";
        if (!settings_.has(key)) {
            std::random_device entropy;
            settings_.setString(key, fmt::format("local-{:08x}{:08x}", entropy(), entropy()));
        }
        return settings_.getString(key);
    }

    void sendEvent(const std::string& name, const EventParameters& parameters) override {
        throwOnFault(faults_, "attribution.send");
        log_.append(name, joined({}, parameters));
    }

    // Shares the fault name "attribution.send" with sendEvent, so a fault set for one can be taken
    // by the other.
    void logAdRevenue(const AdRevenue& revenue, const EventParameters& parameters) override {
        throwOnFault(faults_, "attribution.send");
        log_.append("ad_revenue", joined({{"monetization_network", revenue.monetizationNetwork},
                                          {"mediation_network", revenue.mediationNetwork},
                                          {"revenue_currency", revenue.currency},
                                          {"revenue", revenue.revenue}},
                                         parameters));
    }

private:
    ServiceFaults& faults_;
    DataFolder& files_;
    StoredSettings& settings_;
    EventLog log_;
};

class LocalAnalytics final : public Analytics {
public:
    explicit LocalAnalytics(const Services& others)
        : faults_(*others.faults), log_(*others.files, "analytics") {}

    // When the fault throws, collecting_ stays as it was.
    void enableCollection() override {
        throwOnFault(faults_, "analytics.enable");
        collecting_ = true;
    }

    // Before enableCollection has succeeded, events are dropped without an error, but a fault is
    // still taken and can throw.
    void logEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        throwOnFault(faults_, "analytics.log");
        if (collecting_) log_.append(name, parameters);
    }

private:
    ServiceFaults& faults_;
    EventLog log_;
    bool collecting_ = false;
};

// Has no screen of its own, so it never hides the game.
class LocalSocialSdk final : public SocialSdk {
public:
    explicit LocalSocialSdk(const Services& others)
        : faults_(*others.faults), log_(*others.files, "social") {}

    // onFinished runs on failure too, so the caller learns the result from isInitialized(). One
    // success is kept: a later failed call does not take it back.
    void initialize(Callback onFinished, std::function<void(bool)>) override {
        faults_.answer("social.initialize", [this, onFinished](Outcome outcome) {
            initialized_ = initialized_ || outcome == Outcome::Succeeded;
            onFinished();
        });
    }

    bool isInitialized() const override { return initialized_; }
    void activateApp() override { log_.append("activate_app"); }

    void logAppEvent(const std::string& name, float value, const EventParameters& parameters) override {
        throwOnFault(faults_, "social.log");
        log_.append(name, joined({{"value_to_sum", double{value}}}, parameters));
    }

private:
    ServiceFaults& faults_;
    EventLog log_;
    bool initialized_ = false;
};

} // namespace

std::shared_ptr<Attribution> makeLocalAttribution(const Services& others) {
    return std::make_shared<LocalAttribution>(others);
}

std::shared_ptr<Analytics> makeLocalAnalytics(const Services& others) {
    return std::make_shared<LocalAnalytics>(others);
}

std::shared_ptr<SocialSdk> makeLocalSocialSdk(const Services& others) {
    return std::make_shared<LocalSocialSdk>(others);
}

} // namespace qv
