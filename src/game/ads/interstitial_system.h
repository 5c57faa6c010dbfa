#pragma once

#include "base/event.h"

namespace qv {

// The game shows no interstitials yet: the caller goes on at once.
class InterstitialSystem {
public:
    enum class InterPlace { Rebirth, Mine, Challenge, Boss, Hunt };

    void Init() {}
    static void OnDailyReset() {}
    static void Show(InterPlace, const Callback& onClosed = {}) {
        if (onClosed) onClosed();
    }
    static void ShowReserved(const Callback& onClosed = {}) {
        if (onClosed) onClosed();
    }
};

} // namespace qv
