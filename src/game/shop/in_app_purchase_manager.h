#pragma once

#include "game/ads/admob.h"

namespace qv {

// The game has no store yet, so it is never reachable.
class InAppPurchaseManager {
public:
    static void MarkSaveLoaded() {
        if (Admob::instance) Admob::instance->OnSaveDataLoaded();
    }
    static void RestorePurchases(const Callback&, const Callback& onFail) {
        if (onFail) onFail();
    }
};

} // namespace qv
