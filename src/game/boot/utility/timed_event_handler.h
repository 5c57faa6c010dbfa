/*
 * Keeps a start time and one rule, and derives from them the window's end and an observable state.
 * The private constructor leaves the Make functions as the way to build one with a rule. Nothing
 * here runs on a timer: the state and its listeners move only when SetStart or CheckState is
 * called, so state() can lag behind the clock.
 */
#pragma once

#include "base/date.h"
#include "base/event.h"

namespace qv {

// A repeating window on the game clock: of a fixed length, or up to a fixed hour, weekday or day of the
// month.
class TimedEventHandler {
public:
    enum class EpochType { Duration, FixedTime };
    enum class State { NotInitialized, InProgress, Finished };

    // Each maker fills either the duration or one reset field. FixedTime is the default, so only a
    // duration names its type. resetOffsetHour is the hour of the day for weekday and month rules.
    struct Rule {
        EpochType epochType = EpochType::FixedTime;
        int duration = 0;
        std::optional<int> resetHourOfDay;
        std::optional<DayOfWeek> resetDayOfWeek;
        std::optional<int> resetDayOfMonth;
        int resetOffsetHour = 0;
    };

    static TimedEventHandler MakeDurationedHandler(DateTime lastStartTime, int durationSeconds);
    static TimedEventHandler MakeFixedHourHandler(DateTime lastStartTime, int hourOfDay);
    static TimedEventHandler MakeFixedDayOfWeekHandler(DateTime lastStartTime, DayOfWeek dayOfWeek,
                                                       int offsetHour);
    static TimedEventHandler MakeFixedDayOfMonthHandler(DateTime lastStartTime, int dayOfMonth,
                                                        int offsetHour);

    State state() const { return state_.value(); }
    Subscription observeState(std::function<void(const State&)> listener) {
        return state_.subscribe(std::move(listener));
    }
    const Rule& rule() const { return rule_; }
    DateTime lastStartTime() const { return lastStartTime_; }
    DateTime endTime() const { return endTime_; }

    // A start in the future is taken as now; the zero date clears the window.
    void SetStart(DateTime startTime);
    void SetStartNow();
    // Leaves the state as it was; CheckState brings it up to date.
    void CheckEndTime() { endTime_ = GetEndTime(lastStartTime_); }
    void CheckState();
    int GetCompletedIntervalCountSinceLastStart(DateTime currentTime);
    DateTime GetEndTime(DateTime start) const;

    static DateTime GetNextDateTimeWithHour(DateTime time, int hour);
    static DateTime GetNextFixedDateTimeWithDayOfWeek(DateTime time, DayOfWeek dayOfWeek, int hour);
    static DateTime GetNextFixedDateTimeWithDayOfMonth(DateTime time, int dayOfMonth, int hour);

private:
    // rule_ is set before SetStart runs, because the end is computed from it.
    TimedEventHandler(DateTime start, const Rule& rule) : rule_(rule) { SetStart(start); }

    Rule rule_;
    Observable<State> state_;
    DateTime lastStartTime_, endTime_;
};

} // namespace qv
