#pragma once

#include "base/event.h"

#include <map>
#include <mutex>
#include <thread>

namespace qv {

// Carries the providers' answers to the main thread. Nothing runs inside the call that posts it.
class MainQueue {
public:
    MainQueue() : mainThread_(std::this_thread::get_id()) {}

    // The thread that made the queue, which is the one that pumps it.
    bool onMainThread() const { return std::this_thread::get_id() == mainThread_; }
    // Safe from any thread. Runs at the first later pump by which the delay has passed.
    void post(Callback task, double delaySeconds = 0);
    // Runs the due tasks, earliest first. What a task throws is logged.
    void pump(double realSeconds);

private:
    std::thread::id mainThread_;
    std::mutex mutex_;
    double now_ = 0;
    std::multimap<double, Callback> tasks_;
};

} // namespace qv
