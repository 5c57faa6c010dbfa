/*
 * Turns a length of time into display text. The functions that take seconds build a Parts, which
 * splits the value into units and finds the largest one that is not zero; they differ in the unit
 * they start from and in how they treat zeros. The two that take a TimeSpan format it directly,
 * with fixed letters instead of localized unit names. Negative input counts as zero in both
 * groups.
 */
#include "game/boot/project_utility.h"
#include "game/tables/localize.h"

#include <array>

namespace qv::ProjectUtility {
namespace {

// The values index both Parts::amount and the localized names, so the order must run from the
// largest unit to the smallest.
enum Unit { Day, Hour, Minute, Second, UnitCount };

struct Parts {
    explicit Parts(int seconds) {
        const TimeSpan span = TimeSpan::fromSeconds(std::max(seconds, 0));
        amount = {span.days(), span.hours(), span.minutes(), span.seconds()};
        while (largest < Second && amount[largest] == 0) ++largest;
    }

    // A skipped unit does not count towards maxCount: with skipZeros, 86405 seconds in two units
    // give 1 day 5 seconds. The first unit is written even when it is 0.
    std::string text(int first, int maxCount, bool skipZeros = false) const {
        const std::array units{localize("str_time_day"), localize("str_time_hour"),
                               localize("str_time_minute"), localize("str_time_second")};
        std::string text;
        for (int unit = first, count = 0; unit < UnitCount && count < maxCount; ++unit) {
            if (skipZeros && unit != first && amount[unit] == 0) continue;
            text += fmt::format("{}{}{}", count++ ? " " : "", amount[unit], units[unit]);
        }
        return text;
    }

    // `first` must be Day or Hour, or the third index runs past Second.
    std::string colons(int first) const {
        return fmt::format("{:02}:{:02}:{:02}", amount[first], amount[first + 1], amount[first + 2]);
    }

    std::array<int, UnitCount> amount{};
    int largest = Day;
};

} // namespace

std::string GetTimeStringFormattingShort(int seconds) {
    const Parts parts(seconds);
    return parts.text(parts.largest, 2, true);
}

std::string GetTimeStringFormattingOneDigit(int seconds) {
    const Parts parts(seconds);
    return parts.text(parts.largest, 1);
}

std::string GetTimeStringFormattingTwoDigit(int seconds) {
    const Parts parts(seconds);
    // Starts at minutes at the latest, so 45 seconds read as 0 minutes 45 seconds.
    return parts.text(std::min<int>(parts.largest, Minute), 2);
}

std::string GetTimeStringFormattingLong(int seconds) {
    const Parts parts(seconds);
    return parts.text(parts.largest, UnitCount);
}

std::string GetTimeStringFormmatingLongExceptEmpty(int seconds) {
    const Parts parts(seconds);
    return parts.text(parts.largest, UnitCount, true);
}

std::string GetTimeStringFormattingLongColons(int seconds) {
    const Parts parts(seconds);
    // With days present the seconds drop out: 93784 seconds give "01:02:03" for 1 day, 2 hours and
    // 3 minutes.
    return parts.colons(std::min<int>(parts.largest, Hour));
}

std::string GetTimeStringFormattingShortColons(int seconds) {
    const Parts parts(seconds);
    if (parts.largest <= Hour) return parts.colons(Hour);
    return fmt::format("{:02}:{:02}", parts.amount[Minute], parts.amount[Second]);
}

std::string GetRemainTimeString(TimeSpan span) {
    span = std::max(span, TimeSpan{});
    const std::string time = fmt::format("{}h {:02}m {:02}s", span.hours(), span.minutes(), span.seconds());
    return span.days() > 0 ? fmt::format("{}d {}", span.days(), time) : time;
}

std::string GetRemainTimeStringHud(TimeSpan span) {
    span = std::max(span, TimeSpan{});
    if (span.days() > 0) return fmt::format("{}D {}H", span.days(), span.hours());
    if (span.hours() > 0) return fmt::format("{}h {:02}m", span.hours(), span.minutes());
    return fmt::format("{}m {:02}s", span.minutes(), span.seconds());
}

} // namespace qv::ProjectUtility
