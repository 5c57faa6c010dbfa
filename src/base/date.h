#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// A signed length of time in 100 ns ticks.
struct TimeSpan {
    static constexpr std::int64_t ticksPerSecond = 10'000'000;
    static constexpr std::int64_t ticksPerMinute = 60 * ticksPerSecond;
    static constexpr std::int64_t ticksPerHour = 60 * ticksPerMinute;
    static constexpr std::int64_t ticksPerDay = 24 * ticksPerHour;

    std::int64_t ticks = 0;

    // To the nearest millisecond, stopping at ten thousand years.
    static TimeSpan fromSeconds(double seconds);
    static TimeSpan fromMinutes(double minutes) { return fromSeconds(minutes * 60); }
    static TimeSpan fromHours(double hours) { return fromSeconds(hours * 3600); }
    static TimeSpan fromDays(double days) { return fromSeconds(days * 86400); }

    double totalSeconds() const { return static_cast<double>(ticks) / ticksPerSecond; }
    double totalMinutes() const { return static_cast<double>(ticks) / ticksPerMinute; }
    double totalHours() const { return static_cast<double>(ticks) / ticksPerHour; }
    double totalDays() const { return static_cast<double>(ticks) / ticksPerDay; }

    // The parts of "2 days 03:04:05", each with the span's sign.
    int days() const { return static_cast<int>(ticks / ticksPerDay); }
    int hours() const { return static_cast<int>(ticks / ticksPerHour % 24); }
    int minutes() const { return static_cast<int>(ticks / ticksPerMinute % 60); }
    int seconds() const { return static_cast<int>(ticks / ticksPerSecond % 60); }

    TimeSpan operator-() const { return {-ticks}; }
    TimeSpan operator+(TimeSpan other) const { return {ticks + other.ticks}; }
    TimeSpan operator-(TimeSpan other) const { return {ticks - other.ticks}; }
    auto operator<=>(const TimeSpan&) const = default;
};

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// 100 ns ticks since 0001-01-01, with no zone; 0 means never. Arithmetic stops at the years 1 and 9999.
struct DateTime {
    static constexpr std::int64_t ticksPerSecond = TimeSpan::ticksPerSecond;
    static constexpr std::int64_t unixEpochTicks = 621'355'968'000'000'000;
    static constexpr std::int64_t maxTicks = 3'155'378'975'999'999'999;

    std::int64_t ticks = 0;

    // Throws Error for a day or a time that does not exist.
    static DateTime of(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime fromUnixSeconds(double seconds) { return DateTime{unixEpochTicks}.addSeconds(seconds); }
    static int daysInMonth(int year, int month);
    static constexpr bool isValidTicks(std::int64_t ticks) { return ticks >= 0 && ticks <= maxTicks; }

    // "2026-03-01", with or without "T12:30", ":05", ".25" and a zone ("Z", "+09:00"). A space may stand for
    // the 'T'. A time with a zone is given as UTC.
    static std::optional<DateTime> parseIso(std::string_view text);
    // "Sun, 01 Mar 2026 12:30:05 GMT"
    static std::optional<DateTime> parseHttp(std::string_view text);

    bool isNever() const { return ticks == 0; }
    int year() const;
    int month() const;
    int day() const;
    int dayOfYear() const;
    DayOfWeek dayOfWeek() const { return static_cast<DayOfWeek>((ticks / TimeSpan::ticksPerDay + 1) % 7); }
    int hour() const { return timeOfDay().hours(); }
    int minute() const { return timeOfDay().minutes(); }
    int second() const { return timeOfDay().seconds(); }
    TimeSpan timeOfDay() const { return {ticks % TimeSpan::ticksPerDay}; }
    // The midnight that began this day.
    DateTime date() const { return {ticks - timeOfDay().ticks}; }
    std::int64_t unixSeconds() const { return ticks / ticksPerSecond - unixEpochTicks / ticksPerSecond; }

    DateTime addSeconds(double seconds) const { return *this + TimeSpan::fromSeconds(seconds); }
    DateTime addMinutes(double minutes) const { return *this + TimeSpan::fromMinutes(minutes); }
    DateTime addHours(double hours) const { return *this + TimeSpan::fromHours(hours); }
    DateTime addDays(double days) const { return *this + TimeSpan::fromDays(days); }
    // Clamps the day to the length of the month it lands in.
    DateTime addMonths(int months) const;

    // Replaces runs of y, M, d, H, m, s and f, padded to the run's length, and copies everything else.
    std::string format(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;
    std::string toIso() const { return format("yyyy-MM-ddTHH:mm:ssZ"); }

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return {ticks - other.ticks}; }
    auto operator<=>(const DateTime&) const = default;
};

struct FieldContext;
// As parseIso; an empty text is never.
void parseField(DateTime& value, std::string_view text, FieldContext&);

} // namespace qv
