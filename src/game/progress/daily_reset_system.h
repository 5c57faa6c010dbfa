#pragma once

#include "base/date.h"

namespace qv {

// Starts the day-bound counters over when a new day begins on the game clock, which the device's clock
// cannot move.
class DailyResetSystem {
public:
    // The hour at which a day begins.
    int daily_reward_reset_time = 0;
    // The current day, as of the last DayInitTime.
    DateTime ResetStartTime, ResetTime;

    void Create();
    void UpdateOneSecond();
    void DayInitTime();
    static void OnDailyReset();

private:
    bool created_ = false;
};

} // namespace qv
