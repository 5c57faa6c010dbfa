#pragma once

#include "base/date.h"
#include "base/event.h"
#include "engine/motion/step.h"

namespace qv {

// The clock of the timed rules. Once anchored it follows real time, whatever is done to the device's clock.
class TimeSystem {
public:
    // Anchors the clock to a web server's "date" header, or to the device when that fails.
    static Step GetGoogleTime(Callback onLoad = {});
    // In the device's time zone.
    static DateTime GetCurTime();
    // The local time of the last anchoring.
    static DateTime TimeUTC() { return standardTime_; }

    // Reports countTime at once and one less each second, while that is above 0.
    static Step CreateCountDownObservable(float countTime, std::function<void(float)> onValue);

    // "3/1/2026", "3/1/2026 2:05:07 PM" or an ISO date. Both parsers give the zero date on failure.
    static DateTime GetConvertUSTimeFromString(std::string_view text);
    // The format is made of yyyy, MM, dd, HH, mm, ss and literal characters.
    static DateTime GetConvertInvariantTimeFromString(std::string_view text,
                                                      std::optional<std::string_view> format = {});

    // Whole seconds.
    static int GetOrderFirstRealStartTime();
    static int GetOrderRealStartTime();
    static int GetOrderFirstActualPlayTime();
    static void InitFirstStagePlayTime();
    static void AddFirstStagePlayTime(int seconds);

private:
    static inline DateTime standardTime_;
    static inline double anchorRealtime_ = 0;
};

// The device's clocks as the rules that pay or reset by time read them. Once the save is loaded, no clock of
// those rules (these two and GetCurTime) shows a time earlier than the latest that one of them has shown,
// kept in the save: a clock set back waits until it passes that time again, and the same hours never pay
// twice.
DateTime seenUtcNow();
DateTime seenLocalNow();

// Between UTC and the device's time zone, at its present offset.
DateTime toLocalTime(DateTime utc);
DateTime toUniversalTime(DateTime local);

} // namespace qv
