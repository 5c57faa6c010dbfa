/*
 * Converts between tick counts, calendar parts and text. Ticks become a calendar date through a
 * day number shifted to the Unix epoch, and parts become ticks only through one range check that
 * the parsers and DateTime::of share. The parsers read text from the front with a small scanner
 * and reject what is left over. Arithmetic on dates clamps to the supported range instead of
 * overflowing.
 */
#include "base/date.h"

#include "base/log.h"
#include "base/math.h"
#include "base/parse.h"

#include <array>
#include <chrono>

namespace qv {
namespace {

namespace chrono = std::chrono;

// Days from 0001-01-01 to 1970-01-01, which is 719162; it shifts between tick days and the day
// count that chrono uses.
constexpr std::int64_t unixEpochDay = DateTime::unixEpochTicks / TimeSpan::ticksPerDay;
constexpr int lastYear = 9999;

chrono::year_month_day calendarDay(DateTime time) {
    return chrono::sys_days(chrono::days(time.ticks / TimeSpan::ticksPerDay - unixEpochDay));
}

struct CalendarTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;

    std::optional<DateTime> toDateTime() const {
        const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
        // The order matters: the month is known to be 1 to 12 before daysInMonth is asked about
        // it. Parts left at zero by a failed parse are refused here, as is a second of 60.
        if (!within(year, 1, lastYear) || !within(month, 1, 12) ||
            !within(day, 1, DateTime::daysInMonth(year, month)) || !within(hour, 0, 23) ||
            !within(minute, 0, 59) || !within(second, 0, 59))
            return std::nullopt;
        const chrono::sys_days date = chrono::year(year) / month / day;
        const std::int64_t days = date.time_since_epoch().count() + unixEpochDay;
        return DateTime{(((days * 24 + hour) * 60 + minute) * 60 + second) * DateTime::ticksPerSecond};
    }
};

// Reads from the front of rest. A single skip or number consumes its text only when it succeeds,
// so a caller may try another form after a failure.
struct Scanner {
    std::string_view rest;

    bool skip(char wanted) {
        if (!rest.starts_with(wanted)) return false;
        rest.remove_prefix(1);
        return true;
    }

    bool number(std::size_t width, int& value) {
        const std::string_view digits = rest.substr(0, width);
        // Checked for digits alone before parsing, so a sign or space is refused. Digits beyond
        // the width stay in rest for the next read.
        if (digits.size() < width || digits.find_first_not_of("0123456789") != digits.npos) return false;
        value = *parseInt(digits);
        rest.remove_prefix(width);
        return true;
    }

    bool clock(CalendarTime& time) {
        return number(2, time.hour) && skip(':') && number(2, time.minute) &&
               (!skip(':') || number(2, time.second));
    }

    TimeSpan fraction() {
        TimeSpan span;
        if (!skip('.')) return span;
        std::int64_t weight = TimeSpan::ticksPerSecond;
        // For ".25" the weights are 1000000 and 100000, giving 2500000 ticks. After seven digits
        // the weight is 0, so further digits are consumed without effect.
        for (int digit = 0; number(1, digit);) span.ticks += digit * (weight /= 10);
        return span;
    }

    std::optional<TimeSpan> zone() {
        if (rest.empty() || skip('Z')) return TimeSpan{};
        const bool west = skip('-');
        int hours = 0, minutes = 0;
        if ((!west && !skip('+')) || !number(2, hours)) return std::nullopt;
        // Minutes may be missing, but a colon requires them: "+09", "+0900" and "+09:00" all give
        // 540 minutes.
        if ((skip(':') || !rest.empty()) && !number(2, minutes)) return std::nullopt;
        if (hours > 23 || minutes > 59) return std::nullopt;
        return TimeSpan::fromMinutes((west ? -1 : 1) * (hours * 60 + minutes));
    }
};

std::string formatRun(DateTime time, char letter, std::size_t width) {
    const auto padded = [&](int value) { return fmt::format("{:0{}}", value, width); };
    switch (letter) {
    // One or two letters give the year within its century, so 2026 becomes 26 for "yy".
    case 'y': return padded(width <= 2 ? time.year() % 100 : time.year());
    case 'M': return padded(time.month());
    case 'd': return padded(time.day());
    case 'H': return padded(time.hour());
    case 'm': return padded(time.minute());
    case 's': return padded(time.second());
    // Cuts the seven digits rather than rounding them: 2500000 ticks give "25" for "ff".
    case 'f': return fmt::format("{:07}", time.ticks % DateTime::ticksPerSecond).substr(0, width);
    default: return std::string(width, letter);
    }
}

} // namespace

TimeSpan TimeSpan::fromSeconds(double seconds) {
    constexpr std::int64_t ticksPerMillisecond = ticksPerSecond / 1000;
    constexpr std::int64_t limit = DateTime::maxTicks / ticksPerMillisecond + 1;
    // 1.2346 seconds become 1235 ms, or 12350000 ticks. Clamping comes before the multiplication,
    // so the product fits in 64 bits; the limit lies just past the last date, enough to reach
    // either end of the range.
    return {std::clamp(saturate<std::int64_t>(std::round(seconds * 1000)), -limit, limit) *
            ticksPerMillisecond};
}

DateTime DateTime::of(int year, int month, int day, int hour, int minute, int second) {
    if (const auto time = CalendarTime{year, month, day, hour, minute, second}.toDateTime()) return *time;
    fail("{}-{}-{} {}:{}:{} is not a date", year, month, day, hour, minute, second);
}

int DateTime::daysInMonth(int year, int month) {
    return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

std::optional<DateTime> DateTime::parseIso(std::string_view text) {
    Scanner in{trim(text)};
    CalendarTime parts;
    if (!in.number(4, parts.year) || !in.skip('-') || !in.number(2, parts.month) || !in.skip('-') ||
        !in.number(2, parts.day))
        return std::nullopt;
    if ((in.skip('T') || in.skip(' ')) && !in.clock(parts)) return std::nullopt;
    // Fraction and zone consume the text in the order they are written, so these calls cannot be
    // swapped.
    const TimeSpan fraction = in.fraction();
    const auto zone = in.zone();
    const auto time = parts.toDateTime();
    if (!time || !zone || !in.rest.empty()) return std::nullopt;
    // The zone is subtracted to reach UTC: 12:30 at +09:00 is 03:30.
    return *time + fraction - *zone;
}

std::optional<DateTime> DateTime::parseHttp(std::string_view text) {
    static constexpr std::array<std::string_view, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto words = splitWords(text);
    if (words.size() != 6 || words[5] != "GMT") return std::nullopt;
    // An unreadable number becomes 0 and an unknown month name 13, both of which toDateTime
    // refuses. The weekday is not compared with the date.
    CalendarTime parts{.year = parseInt(words[3]).value_or(0),
                       .month = static_cast<int>(std::ranges::find(months, words[2]) - months.begin()) + 1,
                       .day = parseInt(words[1]).value_or(0)};
    Scanner clock{words[4]};
    return clock.clock(parts) && clock.rest.empty() ? parts.toDateTime() : std::nullopt;
}

int DateTime::year() const {
    return static_cast<int>(calendarDay(*this).year());
}

int DateTime::month() const {
    return static_cast<int>(static_cast<unsigned>(calendarDay(*this).month()));
}

int DateTime::day() const {
    return static_cast<int>(static_cast<unsigned>(calendarDay(*this).day()));
}

int DateTime::dayOfYear() const {
    return (*this - of(year(), 1, 1)).days() + 1;
}

DateTime DateTime::addMonths(int months) const {
    // Counts months from zero: January 2026 plus one is 24313, which divides into year 2026 and
    // remainder 1, February. The 31st then becomes the 28th. Results outside the years 1 to 9999
    // return early, so the remainder is never negative.
    const std::int64_t target = std::int64_t{year()} * 12 + month() - 1 + months;
    if (target / 12 < 1) return {};
    if (target / 12 > lastYear) return {maxTicks};
    const int newYear = static_cast<int>(target / 12), newMonth = static_cast<int>(target % 12) + 1;
    return of(newYear, newMonth, std::min(day(), daysInMonth(newYear, newMonth))) + timeOfDay();
}

std::string DateTime::format(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        // Takes the longest run of one character, so "yyyy-MM" is handled as "yyyy", "-" and "MM".
        const std::size_t run = std::min(pattern.find_first_not_of(pattern.front()), pattern.size());
        text += formatRun(*this, pattern.front(), run);
        pattern.remove_prefix(run);
    }
    return text;
}

DateTime DateTime::operator+(TimeSpan span) const {
    // The sum is made in 128 bits, so it cannot overflow before it is clamped.
    return {static_cast<std::int64_t>(std::clamp<__int128>(__int128{ticks} + span.ticks, 0, maxTicks))};
}

void parseField(DateTime& value, std::string_view text, FieldContext&) {
    const auto parsed = trim(text).empty() ? DateTime{} : DateTime::parseIso(text);
    if (!parsed) fail("\"{}\" is not a date", text);
    value = *parsed;
}

} // namespace qv
