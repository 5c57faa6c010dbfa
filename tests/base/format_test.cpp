/*
 * Compares number formatting and placeholder filling with expected texts; an unknown format is
 * ignored, and a placeholder that can't be filled stays as written.
 */
#include "base/format.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(Format, WritesNumbers) {
    // Halves round away from zero, so 12.25 gives 12.3 and -12.25 gives -12.3, and a value that
    // rounds to zero loses its minus sign.
    const std::tuple<FormatArgument, const char*, const char*> cases[] = {
        {-42, "", "-42"},
        {0.1f, "", "0.1"},
        {0.0, "", "0"},
        {0.1 + 0.2, "", "0.3"},
        {7, "00", "07"},
        {-7, "D2", "-07"},
        {123, "D2", "123"},
        {1.5f, "0.##", "1.5"},
        {2.0, "0.##", "2"},
        {9.996, "0.##", "10"},
        {0.15f, "F1", "0.2"},
        {12.25, "F1", "12.3"},
        {-12.25f, "F1", "-12.3"},
        {0.125, "0.##", "0.13"},
        {2.5, "F0", "3"},
        {-0.001, "F1", "0.0"},
        {3, "F", "3.00"},
        {1234567, "N0", "1,234,567"},
        {999.99, "N1", "1,000.0"},
        {0.256f, "P0", "26%"},
        {0.05, "0.#%", "5%"},
        {1234.5, "#,##0.00x", "1,234.50x"},
        {1e-9, "0.0", "0.0"},
        {5, "nonsense", "5"},
        {"text", "D2", "text"},
    };
    for (const auto& [value, format, expected] : cases)
        EXPECT_EQ(formatNumber(value, format), expected) << format;
}

TEST(Format, LeavesWhatItCannotFill) {
    EXPECT_EQ(formatText("{1}: {0:00}/{0,3}|{0,-2}|", 7, "Stage"), "Stage: 07/  7|7 |");
    EXPECT_EQ(formatText("{{0}} {{{0}}}", 1), "{0} {1}");
    EXPECT_EQ(formatText("{2} {-1} {name} {} } 100% {0", 1), "{2} {-1} {name} {} } 100% {0");
    // An argument's own braces are not filled in again, or the first {1} would become 2.
    EXPECT_EQ(formatText("{0}{1}", "{1}", 2), "{1}2");
}

} // namespace
} // namespace qv
