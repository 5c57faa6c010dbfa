#pragma once

#include "base/event.h"

namespace qv {

// A callback for a service that may answer more than once: only the first answer is passed on.
template <class Answer>
std::function<void(Answer)> firstAnswer(std::function<void(Answer)> callback) {
    const auto pending = std::make_shared<std::function<void(Answer)>>(std::move(callback));
    return [pending](Answer answer) { runOnce(*pending, std::move(answer)); };
}

} // namespace qv
