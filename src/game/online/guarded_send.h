#pragma once

#include "base/log.h"

namespace qv {

// A report must never break what it reports on: what `send` throws becomes the warning
// "[service] event log failed: reason".
template <class Send>
void guardedSend(std::string_view service, std::string_view event, Send&& send) {
    try {
        send();
    } catch (const std::exception& error) {
        logWarning("[{}] {} log failed: {}", service, event, error.what());
    }
}

} // namespace qv
