#pragma once

#include "engine/scene/component.h"
#include "services/ad_network.h"

#include <deque>

namespace qv {

enum class AdType { Rewarded };
ENUM_NAMES(AdType, Rewarded)

struct AdLoadSchedulerResult {
    bool IsSuccess = false;
    AdType adType = AdType::Rewarded;
    // Absent on failure, and when the ad was already loaded.
    std::optional<AdInfo> adInfo;
    int ErrorCode = 0;

    static AdLoadSchedulerResult Success(AdType type, std::optional<AdInfo> info) {
        return {true, type, info, 0};
    }
    static AdLoadSchedulerResult Failure(AdType type, int errorCode) { return {false, type, {}, errorCode}; }
};

// Keeps to one load at a time. Everyone who asks for the same type shares one request.
class AdLoadScheduler {
public:
    // Ends with either a result or an error. It has no time-out of its own.
    struct AdLoadRequest {
        AdType adType = AdType::Rewarded;
        std::optional<AdLoadSchedulerResult> result;
        std::optional<std::string> error;

        bool finished() const { return result || error; }
    };
    using Ticket = std::shared_ptr<const AdLoadRequest>;

    // The loads run as steps of `host`. It and the ad must outlive the scheduler.
    AdLoadScheduler(Component& host, RewardedAd& rewardedAd) : host_(host), rewardedAd_(rewardedAd) {}
    ~AdLoadScheduler() { loading_.stop(); }

    Ticket Schedule(AdType type);
    // Goes to the front of the queue.
    Ticket ScheduleNow(AdType type);
    bool IsAdReady(AdType type) const { return type == AdType::Rewarded && rewardedAd_.isLoaded(); }
    void Load(AdType type);

private:
    using Request = std::shared_ptr<AdLoadRequest>;

    bool isLoading(AdType type) const { return currentRequest_ && currentRequest_->adType == type; }
    Request GetExistingRequest(AdType type) const;
    void requestAdded(AdType type);
    Step loadQueued();
    Step LoadAdAsync(Request request);

    Component& host_;
    RewardedAd& rewardedAd_;
    std::deque<Request> queue_;
    Request currentRequest_;
    StepHandle loading_;
};

} // namespace qv
