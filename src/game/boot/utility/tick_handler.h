#pragma once

#include <deque>
#include <unordered_set>

namespace qv {

class ITickObject {
public:
    virtual ~ITickObject() = default;
    virtual void Tick(float deltaTime) = 0;
};

// Spreads the updates of many objects over frames, round-robin, and gives each the time since its last turn.
// A child must be removed before it is destroyed.
class TickHandler : public ITickObject {
public:
    // -1 for all of them.
    int maxTicksPerTick = -1;

    void Tick(float deltaTime) override;
    bool isTicking() const { return isTicking_; }

    void AddChild(ITickObject& child);
    void RemoveChild(ITickObject& child);
    // From inside a tick, also ends that tick after the current child.
    void Clear();

private:
    struct Turn {
        ITickObject* item;
        long long lastTickedCycle;
    };

    int childCount() const { return static_cast<int>(children_.size()); }
    int iterationPerTick() const;
    std::size_t maxDeltaTimeCacheCount() const;
    float timeSince(long long cycle) const;
    void TickNext();

    std::unordered_set<ITickObject*> children_;
    // queues_[due_] holds those still due in this round, the other those already ticked.
    std::deque<Turn> queues_[2];
    bool due_ = false;
    // Newest first.
    std::deque<float> deltaTimeCache_;
    long long currentCycle_ = 0;
    ITickObject* current_ = nullptr;
    bool isTicking_ = false, breakTickFlag_ = false;
};

} // namespace qv
