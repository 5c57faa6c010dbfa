/*
 * Gives a limited number of children their turn per tick. Tick records the frame time and advances
 * the cycle, then calls TickNext until the quota is met. TickNext moves a child from the due queue
 * to the other one, and the two swap roles when the due queue runs dry.
 */
#include "game/boot/utility/tick_handler.h"

#include <algorithm>
#include <numeric>

namespace qv {
namespace {

template <class Action>
struct Finally {
    Action action;
    ~Finally() { action(); }
};

} // namespace

void TickHandler::Tick(float deltaTime) {
    if (isTicking_) return;
    deltaTimeCache_.push_front(deltaTime);
    deltaTimeCache_.resize(std::min(deltaTimeCache_.size(), maxDeltaTimeCacheCount()));
    if (iterationPerTick() == 0) return;

    // Runs on an exception too; otherwise isTicking_ would stay set and block later ticks.
    const Finally end{[this] { isTicking_ = breakTickFlag_ = false; }};
    isTicking_ = true;
    ++currentCycle_;
    for (int served = 0; served < iterationPerTick() && !breakTickFlag_; ++served) TickNext();
}

void TickHandler::TickNext() {
    if (queues_[due_].empty()) due_ = !due_;
    if (queues_[due_].empty()) return;
    const Turn turn = queues_[due_].front();
    queues_[due_].pop_front();
    // Bound before due_ may flip below, so the last child of a round joins the end of the next
    // one.
    std::deque<Turn>& ticked = queues_[!due_];
    if (queues_[due_].empty()) due_ = !due_;

    // A child that throws keeps its place; one that was removed meanwhile does not.
    current_ = turn.item;
    const Finally requeue{[&] {
        if (current_) ticked.push_back({current_, currentCycle_});
        current_ = nullptr;
    }};
    turn.item->Tick(timeSince(turn.lastTickedCycle));
}

void TickHandler::AddChild(ITickObject& child) {
    // Backdated by one cycle, so a child added and served within the same tick gets that frame's
    // time and not 0.
    if (children_.insert(&child).second) queues_[due_].push_back({&child, currentCycle_ - 1});
}

void TickHandler::RemoveChild(ITickObject& child) {
    children_.erase(&child);
    // The child being ticked is in neither queue; this keeps it from being queued again after its
    // turn.
    if (current_ == &child) current_ = nullptr;
    for (auto& queue : queues_) std::erase_if(queue, [&](const Turn& turn) { return turn.item == &child; });
}

void TickHandler::Clear() {
    // Keeps a flag already set, since a second Clear in the same tick finds isTicking_ false.
    breakTickFlag_ = breakTickFlag_ || isTicking_;
    isTicking_ = false;
    current_ = nullptr;
    children_.clear();
    for (auto& queue : queues_) queue.clear();
    deltaTimeCache_.clear();
}

int TickHandler::iterationPerTick() const {
    return maxTicksPerTick < 0 ? childCount() : std::min(maxTicksPerTick, childCount());
}

std::size_t TickHandler::maxDeltaTimeCacheCount() const {
    // Ten children at 3 per tick keep 10 / 3 * 2 + 2 = 8 frame times, while a round takes 4 ticks.
    return maxTicksPerTick <= 0 ? 10 : childCount() / maxTicksPerTick * 2 + 2;
}

float TickHandler::timeSince(long long cycle) const {
    const auto frames = std::min<long long>(currentCycle_ - cycle, std::ssize(deltaTimeCache_));
    return std::accumulate(deltaTimeCache_.begin(), deltaTimeCache_.begin() + frames, 0.f);
}

} // namespace qv
