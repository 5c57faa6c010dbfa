/*
 * Queues tasks by the clock time they fall due; pump advances that clock and runs them.
 */
#include "services/main_queue.h"

#include "base/log.h"

namespace qv {

void MainQueue::post(Callback task, double delaySeconds) {
    const std::lock_guard lock(mutex_);
    tasks_.emplace(now_ + delaySeconds, std::move(task));
}

void MainQueue::pump(double realSeconds) {
    std::vector<Callback> due;
    {
        const std::lock_guard lock(mutex_);
        now_ += realSeconds;
        while (!tasks_.empty() && tasks_.begin()->first <= now_)
            due.push_back(std::move(tasks_.extract(tasks_.begin()).mapped()));
    }
    // Runs after the lock is released, since a task may itself call post, which takes the same
    // mutex.
    for (const Callback& task : due)
        if (task) guarded("[Services] callback failed", task);
}

} // namespace qv
