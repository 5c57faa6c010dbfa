#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct FieldContext;
struct NumberCulture;
enum class DisplayOption;

// A decimal of any size: digits × 10^exponent. Its precision is the number of its digits, trailing zeros
// included. Every result has the larger precision of its operands and is cut, never rounded, so the C++
// type of an operand matters: an int converts at 5 digits, a float at 9 and a double at 17.
// Up to 18 digits nothing touches the heap. What cannot be computed throws Error.
class Vexnum {
public:
    using Units = std::vector<std::string>;

    static constexpr int intPrecision = 5;
    static constexpr int floatPrecision = 9;
    static constexpr int doublePrecision = 17;
    static constexpr int maxPrecision = 4096;

    Vexnum() = default;
    Vexnum(int value, int precision = intPrecision) : Vexnum(std::int64_t{value}, precision) {}
    Vexnum(std::int64_t value, int precision);
    // NaN and infinity give zero.
    Vexnum(float value, int precision = floatPrecision);
    Vexnum(double value, int precision = doublePrecision);

    // Exactly these digits and this exponent.
    static Vexnum ManualFactory(std::int64_t digits, int exponent);
    // Empty unless the text is a whole decimal number of at most maxPrecision digits.
    static std::optional<Vexnum> ManualFactory(std::string_view digits, int exponent);

    // Both keep the digits as written: "1.50" has three. What Parse cannot read it ignores, or takes as zero.
    static Vexnum Parse(std::string_view text, const Units* units = nullptr,
                        const NumberCulture* provider = nullptr);
    static std::optional<Vexnum> TryParse(std::string_view text, const Units* units = nullptr,
                                          const NumberCulture* provider = nullptr);

    // The digits as decimal text, with a leading '-' when negative.
    std::string digits() const;
    int exponent() const { return exponent_; }
    int precision() const { return !isZero() ? length_ : exponent_ > 0 ? 1 : 1 - exponent_; }
    bool isZero() const { return small_ == 0; }
    int sign() const { return (small_ > 0) - (small_ < 0); }
    bool isInteger() const;
    bool isOne() const;

    Vexnum ToExponent(int exponent) const;
    Vexnum ToPrecision(int precision) const;
    Vexnum RemoveTrailingZeros() const;
    Vexnum DiscardDecimal_return() const;

    // The text that the player sees: "999", "1.23k", "123.45M".
    std::string Vexnum_change() const;
    std::string ToString() const;
    std::string ToString(int maxDisplayedDigits, const NumberCulture* provider = nullptr) const;
    // No limit on the digits when maxDisplayedDigits is 0 or less.
    std::string ToString(int maxDisplayedDigits, const Units* unitsList, DisplayOption displayOptions,
                         const NumberCulture* provider = nullptr) const;

    // Whole numbers are cut toward zero and throw out of range; reals become infinite.
    explicit operator int() const;
    explicit operator std::int64_t() const;
    explicit operator float() const;
    explicit operator double() const;
    explicit operator bool() const { return !isZero(); }

    int CompareTo(const Vexnum& other) const;
    // Of the representation: 1.5 and 1.50 hash differently.
    std::size_t GetHashCode() const;

    Vexnum operator-() const;
    friend Vexnum operator+(const Vexnum& a, const Vexnum& b);
    friend Vexnum operator-(const Vexnum& a, const Vexnum& b);
    friend Vexnum operator*(const Vexnum& a, const Vexnum& b);
    friend Vexnum operator/(const Vexnum& a, const Vexnum& b);
    Vexnum& operator+=(const Vexnum& other) { return *this = *this + other; }
    Vexnum& operator-=(const Vexnum& other) { return *this = *this - other; }
    Vexnum& operator*=(const Vexnum& other) { return *this = *this * other; }
    Vexnum& operator/=(const Vexnum& other) { return *this = *this / other; }

    friend bool operator==(const Vexnum& a, const Vexnum& b) { return a.CompareTo(b) == 0; }
    friend std::weak_ordering operator<=>(const Vexnum& a, const Vexnum& b) { return a.CompareTo(b) <=> 0; }

private:
    friend struct VexnumStorage;
    struct BigDigits;

    // The digits, or only their sign when they are in big_.
    std::int64_t small_ = 0;
    std::int32_t exponent_ = 0;
    std::int32_t length_ = 1;
    std::shared_ptr<const BigDigits> big_;
};

// "1500", "1.5e3" or "1.5k". The digits are kept as written, and widened to at least an int's five.
void parseField(Vexnum& value, std::string_view text, FieldContext&);

// The exact representation, as "15000e-4".
std::ostream& operator<<(std::ostream& stream, const Vexnum& value);

namespace MathVexnum {
Vexnum Pow(const Vexnum& value, int power, bool conservePrecision = true);
Vexnum Clamp(const Vexnum& value, const Vexnum& min, const Vexnum& max);
} // namespace MathVexnum

namespace InterpolateVexnum {
Vexnum Linear(const Vexnum& min, const Vexnum& max, float t, bool clamped = true);
}

} // namespace qv
