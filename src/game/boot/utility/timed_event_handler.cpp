/*
 * Works out when a repeating window ends and whether it has. SetStart stores the start, GetEndTime
 * turns it into an end by the rule the maker chose, and CheckState compares that end with
 * TimeSystem's clock. The static Next functions hold the calendar arithmetic and touch no state.
 */
#include "game/boot/utility/timed_event_handler.h"

#include "game/boot/time_system.h"

#include <algorithm>
#include <limits>

namespace qv {

TimedEventHandler TimedEventHandler::MakeDurationedHandler(DateTime lastStartTime, int durationSeconds) {
    // At least one second, so that each end lies after its start: 0 becomes 1.
    return {lastStartTime, {.epochType = EpochType::Duration, .duration = std::max(1, durationSeconds)}};
}

TimedEventHandler TimedEventHandler::MakeFixedHourHandler(DateTime lastStartTime, int hourOfDay) {
    return {lastStartTime, {.resetHourOfDay = hourOfDay}};
}

TimedEventHandler TimedEventHandler::MakeFixedDayOfWeekHandler(DateTime lastStartTime, DayOfWeek dayOfWeek,
                                                               int offsetHour) {
    return {lastStartTime, {.resetDayOfWeek = dayOfWeek, .resetOffsetHour = offsetHour}};
}

TimedEventHandler TimedEventHandler::MakeFixedDayOfMonthHandler(DateTime lastStartTime, int dayOfMonth,
                                                                int offsetHour) {
    return {lastStartTime, {.resetDayOfMonth = dayOfMonth, .resetOffsetHour = offsetHour}};
}

void TimedEventHandler::SetStart(DateTime startTime) {
    lastStartTime_ = std::min(startTime, TimeSystem::GetCurTime());
    // The end comes first: CheckState recomputes only a zero end, so after a restart it would
    // compare the clock with the old one.
    CheckEndTime();
    CheckState();
}

void TimedEventHandler::SetStartNow() {
    SetStart(TimeSystem::GetCurTime());
}

void TimedEventHandler::CheckState() {
    if (lastStartTime_.isNever()) return state_.set(State::NotInitialized);
    if (endTime_.isNever()) CheckEndTime();
    state_.set(TimeSystem::GetCurTime() >= endTime_ ? State::Finished : State::InProgress);
}

int TimedEventHandler::GetCompletedIntervalCountSinceLastStart(DateTime currentTime) {
    CheckState();
    int count = 0;
    DateTime previous = lastStartTime_;
    // Counts ends strictly before currentTime: with 60-second windows, 150 seconds after the start
    // gives 2 and exactly 120 gives 1. The test against previous stops the loop should an end fail
    // to advance.
    for (DateTime end = endTime_; end > previous && currentTime > end; end = GetEndTime(end)) {
        previous = end;
        if (++count == std::numeric_limits<int>::max()) break;
    }
    return count;
}

DateTime TimedEventHandler::GetEndTime(DateTime start) const {
    if (start.isNever()) return {};
    if (rule_.epochType == EpochType::Duration) return start.addSeconds(rule_.duration);
    // Tests presence, not value, so hour 0 is a rule too.
    if (rule_.resetHourOfDay) return GetNextDateTimeWithHour(start, *rule_.resetHourOfDay);
    if (rule_.resetDayOfWeek)
        return GetNextFixedDateTimeWithDayOfWeek(start, *rule_.resetDayOfWeek, rule_.resetOffsetHour);
    if (rule_.resetDayOfMonth)
        return GetNextFixedDateTimeWithDayOfMonth(start, *rule_.resetDayOfMonth, rule_.resetOffsetHour);
    return {};
}

DateTime TimedEventHandler::GetNextDateTimeWithHour(DateTime time, int hour) {
    // With hour 5, 04:59 gives today 05:00 and 05:00 itself gives tomorrow's.
    return time.date().addDays(time.hour() < hour ? 0 : 1).addHours(hour);
}

DateTime TimedEventHandler::GetNextFixedDateTimeWithDayOfWeek(DateTime time, DayOfWeek dayOfWeek, int hour) {
    const DateTime next = GetNextDateTimeWithHour(time, hour);
    // For Monday at 5, asked on Wednesday 10:00, next is Thursday 05:00; Monday less Thursday is
    // -3, and adding 7 gives four more days.
    return next.addDays((static_cast<int>(dayOfWeek) - static_cast<int>(next.dayOfWeek()) + 7) % 7);
}

DateTime TimedEventHandler::GetNextFixedDateTimeWithDayOfMonth(DateTime time, int dayOfMonth, int hour) {
    const auto resetInMonthOf = [&](DateTime date) {
        // Day 31 becomes 30 in April, so a short month still has its reset.
        const int day = std::min(dayOfMonth, DateTime::daysInMonth(date.year(), date.month()));
        return DateTime::of(date.year(), date.month(), day, hour);
    };
    const DateTime thisMonth = resetInMonthOf(time);
    return time.day() < thisMonth.day() ? thisMonth : resetInMonthOf(time.addMonths(1));
}

} // namespace qv
