#pragma once

#include "base/event.h"

#include <list>

namespace qv {

// A queue of callbacks that run one at a time, when asked.
class ActionSystem {
public:
    void Append(Callback callback) { actions_.push_back(std::make_shared<Callback>(std::move(callback))); }
    void InsertNext(Callback callback) {
        actions_.push_front(std::make_shared<Callback>(std::move(callback)));
    }
    void ClearActions() { actions_.clear(); }

    // The callback may change the queue. One that throws stays in it.
    void NextAction() {
        if (actions_.empty()) return;
        const auto action = actions_.front();
        if (*action) (*action)();
        actions_.remove(action);
    }

private:
    std::list<std::shared_ptr<Callback>> actions_;
};

} // namespace qv
