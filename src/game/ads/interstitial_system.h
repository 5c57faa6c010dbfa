#pragma once

#include "base/date.h"
#include "base/event.h"

#include <optional>

namespace qv {

// Decides whether an interstitial may show: never to an owner of an ad removal, from a minimum stage on,
// outside a cooling time, and within a daily count per place and one for the whole day. The limits are the
// player's ad rules, read afresh at every test.
class InterstitialSystem {
public:
    enum class InterPlace { Rebirth, Mine, Challenge, Boss, Hunt };
    static constexpr int PlaceCount = 5;

    // Makes the saved counts exactly one a place, keeping those there are.
    static void Init();
    static bool CanShow(InterPlace place);
    // `onClosed` runs exactly once: after the ad has closed, or at once when none is shown.
    static void Show(InterPlace place, const Callback& onClosed = {});
    // A side run keeps one for the moment it is left; a later one replaces it.
    static void Reserve(InterPlace place) { _reserved = place; }
    static void Cancel() { _reserved.reset(); }
    static std::optional<InterPlace> reserved() { return _reserved; }
    static void ShowReserved(const Callback& onClosed = {});
    static void OnDailyReset();

    // 0 for a place outside the saved counts.
    static int Count(InterPlace place);
    static int CountWhole();

private:
    static void CountUp(InterPlace place);

    static inline std::optional<InterPlace> _reserved;
    // On the device's clock, for this run only: the first one after a launch never waits.
    static inline DateTime _lastShownUtc;
};

} // namespace qv
