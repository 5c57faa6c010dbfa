/*
 * Pins DateTime to fixed calendar facts, in ticks from the start of year 1 and in text.
 * Out-of-range arithmetic must clamp, while an impossible date throws when built from numbers and
 * gives nothing when parsed.
 */
#include "base/date.h"
#include "base/log.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(DateTime, KnowsTheCalendar) {
    EXPECT_EQ(DateTime::of(1, 1, 1).ticks, 0);
    EXPECT_EQ(DateTime::of(1970, 1, 1).ticks, DateTime::unixEpochTicks);
    EXPECT_EQ(DateTime{DateTime::maxTicks}.format("yyyy-MM-dd HH:mm:ss.fff"), "9999-12-31 23:59:59.999");
    EXPECT_EQ(DateTime::fromUnixSeconds(1'000'000'000).toIso(), "2001-09-09T01:46:40Z");
    EXPECT_EQ(DateTime::of(2026, 3, 1, 23).dayOfWeek(), DayOfWeek::Sunday);
    EXPECT_EQ(DateTime::of(2024, 12, 31).dayOfYear(), 366);
    EXPECT_THROW(DateTime::of(2025, 2, 29), Error);
}

TEST(DateTime, ArithmeticClamps) {
    const DateTime time = DateTime::of(2024, 1, 31, 6, 30);
    // January 31 has no match in February, so the day drops to the month's last, the 29th in a
    // leap year, and the time of day stays.
    EXPECT_EQ(time.addMonths(1), DateTime::of(2024, 2, 29, 6, 30));
    EXPECT_EQ(time.addMonths(-2), DateTime::of(2023, 11, 30, 6, 30));
    // A day and a half after 06:30 on January 31 is 18:30 on February 1.
    EXPECT_EQ(time.addDays(1.5).date(), DateTime::of(2024, 2, 1));
    EXPECT_EQ(time.addMonths(INT32_MAX).ticks, DateTime::maxTicks);
    EXPECT_EQ(time.addSeconds(1e300).ticks, DateTime::maxTicks);
    EXPECT_TRUE(time.addDays(-1e9).isNever());
}

TEST(DateTime, ParsesWholeTextsOnly) {
    const DateTime time = DateTime::of(2026, 3, 1, 12, 30, 5);
    EXPECT_EQ(DateTime::parseIso("2026-03-01"), time.date());
    EXPECT_EQ(DateTime::parseIso("2026-03-01 12:30:05"), time);
    EXPECT_EQ(DateTime::parseIso("2026-03-01T12:30:05.25Z"), time.addSeconds(0.25));
    // The offset is taken off to reach UTC: 21:30 at +09:00 and 09:00 at -03:30 are both 12:30.
    EXPECT_EQ(DateTime::parseIso("2026-03-01T21:30:05+09:00"), time);
    EXPECT_EQ(DateTime::parseIso("2026-03-01T09:00:05-0330"), time);
    EXPECT_EQ(DateTime::parseHttp("Sun, 01 Mar 2026 12:30:05 GMT"), time);
    for (const char* text : {"", "2026-02-30", "2026-3-1", "2026-03-01T24:00", "2026-03-01T12:30Zx"})
        EXPECT_FALSE(DateTime::parseIso(text)) << text;
    for (const char* text : {"", "Sun, 01 Foo 2026 12:30:05 GMT", "Sun, 01 Mar 2026 12:30:05 KST"})
        EXPECT_FALSE(DateTime::parseHttp(text)) << text;
}

} // namespace
} // namespace qv
