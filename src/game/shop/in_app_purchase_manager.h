#pragma once

#include "base/event.h"

namespace qv {

// The game has no store yet, so it is never reachable.
class InAppPurchaseManager {
public:
    static void MarkSaveLoaded() {}
    static void RestorePurchases(const Callback&, const Callback& onFail) { if (onFail) onFail(); }
};

} // namespace qv
