/*
 * Queues ad loads and runs them one after another in a single coroutine on the host component.
 * Callers get a shared request back and watch it for a result or an error. The loop takes requests
 * from the front of the queue, and each load turns the ad's loaded and failed events into that
 * request's result.
 */
#include "game/ads/ad_load_scheduler.h"

namespace qv {

AdLoadScheduler::Ticket AdLoadScheduler::Schedule(AdType type) {
    // A load under way answers for its type, so a second caller gets the same ticket and nothing
    // more is queued.
    if (isLoading(type)) return currentRequest_;
    if (const Request queued = GetExistingRequest(type)) return queued;
    const Request request = queue_.emplace_back(std::make_shared<AdLoadRequest>(type));
    requestAdded(type);
    return request;
}

AdLoadScheduler::Ticket AdLoadScheduler::ScheduleNow(AdType type) {
    if (isLoading(type)) {
        logInfo("[AdLoadScheduler] ScheduleNow reusing in-flight request — adType={}", enumName(type));
        return currentRequest_;
    }
    Request request = GetExistingRequest(type);
    if (request) {
        // Taken out before the push below, so that the queue keeps one entry per type and earlier
        // ticket holders share the promoted request.
        std::erase(queue_, request);
        logInfo("[AdLoadScheduler] ScheduleNow promoting queued request to front — adType={}",
                enumName(type));
    } else {
        request = std::make_shared<AdLoadRequest>(type);
        logInfo("[AdLoadScheduler] ScheduleNow new request — adType={}, queueCount={}", enumName(type),
                queue_.size());
    }
    queue_.push_front(request);
    requestAdded(type);
    return request;
}

void AdLoadScheduler::Load(AdType type) {
    if (type == AdType::Rewarded) rewardedAd_.load();
}

AdLoadScheduler::Request AdLoadScheduler::GetExistingRequest(AdType type) const {
    for (const Request& request : queue_)
        if (request->adType == type) return request;
    return nullptr;
}

void AdLoadScheduler::requestAdded(AdType type) {
    logInfo("[AdLoadScheduler] Request added — adType={}, busy={}", enumName(type),
            currentRequest_ != nullptr);
    // A loop with a current request reaches the new one by itself, so another loop is started only
    // when nothing is loading.
    if (!currentRequest_) host_.restart(loading_, loadQueued());
}

Step AdLoadScheduler::loadQueued() {
    while (!queue_.empty()) {
        // Made current before the first suspension, so that calls during the load find this
        // request through isLoading. The local copy holds it for the whole pass.
        const Request request = currentRequest_ = queue_.front();
        const std::string_view type = enumName(request->adType);
        queue_.pop_front();
        logInfo("[AdLoadScheduler] Load started — adType={}, queueRemaining={}", type, queue_.size());
        try {
            co_await LoadAdAsync(request);
            logInfo("[AdLoadScheduler] Load finished — adType={}, success={}, errorCode={}", type,
                    request->result->IsSuccess, request->result->ErrorCode);
        } catch (const std::exception& error) {
            // An exception ends only this request: its text becomes the error, finished() turns
            // true, and the loop goes on with the queue.
            logError("[AdLoadScheduler] Ad load exception - Type: {}, Error: {}", type, error.what());
            request->error = error.what();
        }
        currentRequest_ = nullptr;
        if (!queue_.empty())
            logInfo("[AdLoadScheduler] Loading next queued request — queueCount={}", queue_.size());
    }
}

Step AdLoadScheduler::LoadAdAsync(Request request) {
    using Result = AdLoadSchedulerResult;
    const AdType type = request->adType;
    if (type != AdType::Rewarded) fail("Unsupported ad type: {}", static_cast<int>(type));
    // An ad loaded earlier satisfies the request without another network load.
    if (IsAdReady(type)) {
        logInfo("[AdLoadScheduler] Already loaded, skipping reload — adType={}", enumName(type));
        request->result = Result::Success(type, std::nullopt);
        co_return;
    }

    // The first event wins, as value_or keeps an answer already stored. Both handlers refer to
    // this local, and the subscriptions, declared after it, are destroyed before it.
    std::optional<Result> first;
    const Subscription loaded = rewardedAd_.loaded.subscribe(
        [&](const AdInfo& info) { first = first.value_or(Result::Success(type, info)); });
    const Subscription failed = rewardedAd_.failedToLoad.subscribe(
        [&](int code) { first = first.value_or(Result::Failure(type, code)); });
    co_await nextFrame();
    // Comes after the subscriptions, so that an answer raised inside the call is caught too.
    Load(type);
    const auto answered = [&first] { return first.has_value(); };
    co_await until(answered);
    request->result = first;
}

} // namespace qv
