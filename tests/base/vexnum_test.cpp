/*
 * Tests the decimal number type Vexnum, a run of digits times a power of ten. Fixed cases pin
 * digits, comparison, conversion and display text. Random ones compare the arithmetic with
 * Reference, which does the same sums on unbounded integers, and the float and double conversions
 * with std::from_chars; their seeds are fixed, so a failure repeats. The last test watches the
 * allocation counter, since short numbers must stay off the heap.
 */
#include "base/vexnum.h"
#include "base/vexnum_configuration.h"
#include "support/allocation_count.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>

#include <charconv>
#include <random>

namespace qv {
namespace {

// Prints digits and exponent as stored, so 7e0 and 70000e-4, equal in value, still differ here.
std::string exact(const Vexnum& value) {
    return testing::PrintToString(value);
}

Vexnum num(std::string_view text) {
    return Vexnum::TryParse(text).value();
}

TEST(Vexnum, KeepsTheDigitsOfItsOperands) {
    // An int carries five digits, a float nine and a double seventeen, and a result takes the
    // longer operand's length. What does not fit is cut, not rounded: 99999 + 1 is 100000, kept as
    // 10000e1.
    const std::pair<Vexnum, const char*> cases[] = {
        {Vexnum(), "0e0"},
        {123456, "12345e1"},
        {-123456, "-12345e1"},
        {7, "70000e-4"},
        {0, "0e-4"},
        {0.6f, "600000024e-9"},
        {1e20f, "100000002e12"},
        {0.1, "10000000000000001e-17"},
        {NAN, "0e-8"},
        {Vexnum(0.6f, 12), "600000024000e-12"},
        {Vexnum(INT64_MIN, 19), "-9223372036854775808e0"},
        {Vexnum(99999) + 1, "10000e1"},
        {Vexnum(0) + 7, "70000e-4"},
        {Vexnum(12345) + 0.6f, "123456000e-4"},
        {Vexnum(10001) - 10000, "10000e-4"},
        {Vexnum(10) / 3, "33333e-4"},
        {Vexnum(0) / 2.f, "0e-8"},
        {num("1e900000") + 1, "10000e899996"},
        {MathVexnum::Pow(2, 20), "10485e2"},
        {MathVexnum::Pow(2, 0), "10000e-4"},
        {MathVexnum::Pow(2, -1), "50000e-5"},
        {MathVexnum::Pow(0, -3), "0e-4"},
        {InterpolateVexnum::Linear(10, 20, 1.5f), "200000000e-7"},
        {InterpolateVexnum::Linear(10, 20, 1.5f, false), "250000000e-7"},
        {Vexnum(1.5).RemoveTrailingZeros(), "15e-1"},
        {num("-12.7").DiscardDecimal_return(), "-12e0"},
        {num("0.5").DiscardDecimal_return(), "0e0"},
        {Vexnum::Parse(" 1,001.5E+20"), "10015e19"},
        {Vexnum::Parse("1.5M", &Configuration::Instance().unitsList), "15e5"},
        {Vexnum::Parse("007 cats"), "7e0"},
        {Vexnum::Parse("cats"), "0e0"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(exact(value), expected);
}

TEST(Vexnum, ComparesByValue) {
    const Vexnum ascending[] = {num("-1e40"), -1000, -5, 0, 0.5f, 1, num("1.00000000000000000000001"), 1e300};
    // The array is in rising order, so comparing the two addresses gives the sign that CompareTo
    // must return.
    for (const Vexnum& a : ascending)
        for (const Vexnum& b : ascending) EXPECT_EQ(a.CompareTo(b), (&a > &b) - (&a < &b)) << a << ", " << b;
    EXPECT_EQ(Vexnum(1.5f), Vexnum(1.5));
    EXPECT_EQ(Vexnum(1e12, 5) - Vexnum(1e12, 5), 0);
}

TEST(Vexnum, ConvertsOutOrFails) {
    // The fraction is dropped before the range check, so this is still the lowest int. Past its
    // range an integer conversion throws, while a float or double goes to infinity or zero.
    EXPECT_EQ(static_cast<int>(num("-2147483648.9")), INT32_MIN);
    EXPECT_EQ(static_cast<std::int64_t>(num("9223372036854775807")), INT64_MAX);
    EXPECT_EQ(static_cast<float>(Vexnum(0.6f)), 0.6f);
    EXPECT_EQ(static_cast<double>(Vexnum(-1.1e-200)), -1.1e-200);
    EXPECT_EQ(static_cast<float>(num("-1e40")), -INFINITY);
    EXPECT_EQ(static_cast<double>(num("1e-400")), 0);
    EXPECT_THROW(static_cast<void>(static_cast<int>(num("2147483648"))), Error);
    EXPECT_THROW(static_cast<void>(static_cast<std::int64_t>(num("1e2000000000"))), Error);
    EXPECT_THROW(Vexnum(1) / 0, Error);
    EXPECT_THROW(Vexnum(1).ToPrecision(0), Error);
    EXPECT_THROW(num("1e2000000000") * num("1e2000000000"), Error);
    EXPECT_THROW(num("1e2000000000").ToExponent(0), Error);
    EXPECT_FALSE(Vexnum::TryParse("12 cats"));
    EXPECT_FALSE(Vexnum::ManualFactory("0", -2'000'000'000));
}

TEST(Vexnum, ShowsThePlayerAShortForm) {
    // Digits are cut, so 999999 stays 999.99k instead of reading 1000k. A negative number is
    // written by other rules.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"},
        {"999.9", "999"},
        {"1.5", "1"},
        {"0.0500", "0.05"},
        {"0.123456", "0.123456"},
        {"1000", "1k"},
        {"1234", "1.23k"},
        {"10000", "10k"},
        {"12345", "12.34k"},
        {"999999", "999.99k"},
        {"1234567", "1.23M"},
        {"1e24", "1Y"},
        {"1e27", "1e+27"},
        {"1.234567e28", "1.234e+28"},
        {"-1234", "-1,234"},
        {"-123456", "-123k"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(num(text).Vexnum_change(), shown);
}

TEST(Vexnum, FormatsWithOptions) {
    using enum DisplayOption;
    const Vexnum::Units four{"a", "b", "c", "d"}, repeated{"a", "a"};
    const NumberCulture comma{",", "."};
    EXPECT_EQ(num("12345678").ToString(), "12,345,678");
    EXPECT_EQ(num("123456789").ToString(), "123.45678M");
    EXPECT_EQ(num("100000").ToString(3), "100k");
    EXPECT_EQ(num("0.000012345").ToString(3), "1.23e-5");
    EXPECT_EQ(num("1e14").ToString(3, &four, None), "100d");
    EXPECT_EQ(num("1e15").ToString(3, &four, None), "1e+15");
    EXPECT_EQ(num("1234.5").ToString(8, &comma), "1.234,5");
    EXPECT_EQ(num("0.1234567").ToString(0, nullptr, AddSeparatorsAfterDecimalPoint), "0.123,456,7");
    EXPECT_EQ(Vexnum(1500).ToString(8, nullptr, Everything), "1.500,0e+3");
    EXPECT_EQ(Vexnum(0).ToString(3, nullptr, KeepZerosAfterDecimalPoint), "0.00");

    std::string logged;
    // The sink writes to a local variable, so the earlier sink must go back before the test
    // returns.
    const LogSink sink = setLogSink([&](LogLevel, std::string_view message) { logged = message; });
    EXPECT_EQ(num("1e6").ToString(3, &repeated, None), "1M");
    setLogSink(sink);
    EXPECT_EQ(logged, "Invalid unitsList, contains a duplicate.");
}

// The arithmetic rules, carried out naively on unbounded integers.
struct Reference {
    using Int = boost::multiprecision::cpp_int;
    Int digits;
    int exponent;

    int precision() const { return static_cast<int>(digits.str().size()) - (digits < 0); }
    // The value lies below ten to this power: 123e-1 has precision 3 and magnitude 2, and 12.3 is
    // below 100.
    int magnitude() const { return exponent + precision(); }
    // Rewrites the digits for another exponent. Raising it drops digits towards zero: 129e0 at 1
    // is 12, and at -1 it is 1290.
    Int at(int target) const {
        const Int scale = pow(Int(10), std::abs(exponent - target));
        return target < exponent ? Int(digits * scale) : Int(digits / scale);
    }
    // Gives the number a fixed count of digits, cutting or adding zeros: 123e-1 at length 5 is
    // 12300e-3.
    std::string cutTo(int length) const {
        return fmt::format("{}e{}", at(magnitude() - length).str(), magnitude() - length);
    }
};

TEST(Vexnum, AgreesWithUnboundedIntegersOnBothSidesOfTheInlineLimit) {
    std::mt19937 random(7);
    const auto draw = [&] {
        // Runs of nines and zeros reach the carries and the cancellations.
        const std::string_view alphabet = random() % 2 ? "0123456789" : random() % 2 ? "9" : "0";
        // The first digit is never zero, so the digit count is the true precision. Up to 23 more
        // follow, which puts numbers on both sides of seventeen digits.
        std::string digits = (random() % 2 ? "-" : "") + std::string(1, "199"[random() % 3]);
        for (auto length = random() % 24; length > 0; --length)
            digits += alphabet[random() % alphabet.size()];
        return Reference{Reference::Int(digits), static_cast<int>(random() % 30) - 15};
    };
    for (int round = 0; round < 20'000; ++round) {
        const Reference x = draw(), y = draw();
        const Vexnum a = *Vexnum::ManualFactory(x.digits.str(), x.exponent);
        const Vexnum b = *Vexnum::ManualFactory(y.digits.str(), y.exponent);
        // A sum keeps p digits counted from the larger operand's top digit, and e is the exponent
        // of the last. For 123 and 45678e-2, p is 5 and e is -2.
        const int p = std::max(x.precision(), y.precision()), e = std::max(x.magnitude(), y.magnitude()) - p;
        const auto check = [&](const Vexnum& result, const Reference& expected) {
            // A zero has no top digit to line up, so its exponent is left open.
            if (expected.digits == 0)
                EXPECT_TRUE(result.isZero()) << a << ", " << b;
            else
                EXPECT_EQ(exact(result), expected.cutTo(p)) << a << ", " << b;
        };
        // Each operand is cut to e before the sum, not the sum afterwards.
        check(a + b, {x.at(e) + y.at(e), e});
        check(a - b, {x.at(e) - y.at(e), e});
        check(a * b, {x.digits * y.digits, x.exponent + y.exponent});
        // The dividend gets p zeros and no more, which can leave fewer than p true digits: 1 / 300
        // has p = 3, 1000 / 300 is 3, and the result is 300e-5, not 333e-5.
        check(a / b, {x.at(x.exponent - p) / y.digits, x.exponent - p - y.exponent});
        // -15 is the lowest exponent drawn, so nothing is cut and the comparison is exact.
        EXPECT_EQ(a < b, x.at(-15) < y.at(-15)) << a << ", " << b;
        if (HasFailure()) return;
    }
}

// Reading the exact decimal text is the rounding that every conversion must give; past the range, zero or
// an infinity.
template <class Real>
Real readExactly(const Vexnum& value) {
    const std::string text = value.digits() + 'e' + std::to_string(value.exponent());
    // from_chars leaves this untouched when the number is out of range, so a value too small comes
    // back as zero.
    Real real = 0;
    const bool fits = std::from_chars(text.data(), text.data() + text.size(), real).ec == std::errc{};
    if (fits || value.exponent() + value.precision() < 0) return real;
    return value.sign() * std::numeric_limits<Real>::infinity();
}

TEST(Vexnum, ConvertsToTheNearestFloatAndDouble) {
    std::mt19937_64 random(11);
    for (int round = 0; round < 200'000; ++round) {
        // Up to 18 digits, past what a double holds exactly, and powers of ten past those that it holds
        // exactly.
        const auto digits =
            static_cast<std::int64_t>(random() % 1'000'000'000'000'000'000ull >> random() % 60);
        // The shift spreads the lengths from 18 digits down, and exponents from -100 to 100 run
        // past a float's range at both ends.
        const Vexnum value =
            Vexnum::ManualFactory(random() % 2 ? -digits : digits, int(random() % 201) - 100);
        ASSERT_EQ(static_cast<float>(value), readExactly<float>(value)) << value;
        ASSERT_EQ(static_cast<double>(value), readExactly<double>(value)) << value;
    }
    // Halfway between two floats, and just off it on either side, where the double lands on the halfway
    // point or, after a few roundings, near it; the limits of a float's range.
    constexpr std::string_view near[] = {"16777217",
                                         "16777219",
                                         "4.452410936355591",
                                         "2.366339087486267",
                                         "1.054889738559723",
                                         "16777217.000000001",
                                         "16777216.999999999",
                                         "1.00000005960464477",
                                         "156899794930433006e17",
                                         "183384703792577749e18",
                                         "639528044592412326e6",
                                         "151166935170494715e-49",
                                         "444669102572559167e-46",
                                         "337004727671395795e-55",
                                         "175410576046299307e-48",
                                         "3.4028235e38",
                                         "3.4028236e38",
                                         "1.1754944e-38",
                                         "1.1754942e-38",
                                         "9007199254740993",
                                         "-0.000001"};
    // 16777217 lies midway between the floats 16777216 and 16777218, and the tie goes to the even
    // 16777216. 16777217.000000001 must go up, but as a double it loses its tail and becomes that
    // tie, so converting by way of a double would go wrong.
    for (const std::string_view text : near) {
        EXPECT_EQ(static_cast<float>(num(text)), readExactly<float>(num(text))) << text;
        EXPECT_EQ(static_cast<double>(num(text)), readExactly<double>(num(text))) << text;
    }
}

TEST(Vexnum, StaysOffTheHeapUpToSeventeenDigits) {
    const long before = allocationCount();
    Vexnum total = 0;
    int rises = 0;
    for (int step = 1; step <= 1000; ++step) {
        // The double brings in seventeen digits, the longest that must fit without the heap, and
        // the total grows about ninefold a step. Nothing is asserted inside the loop, so that only
        // the arithmetic can move the counter.
        const Vexnum next = (total + step) * 9.87654321987654321 / 1.07f - 1e-30;
        rises += next > total;
        total = next;
    }
    EXPECT_EQ(allocationCount(), before);
    EXPECT_EQ(rises, 1000);
    // Forty digits must allocate, which also proves that the counter counts.
    EXPECT_EQ(total.ToPrecision(40).precision(), 40);
    EXPECT_GT(allocationCount(), before);
}

} // namespace
} // namespace qv
