/*
 * Does decimal arithmetic on numbers held as digits times a power of ten. An operation goes
 * through VexnumStorage, which turns each Vexnum into a Decimal, over 128-bit integers when 18
 * digits are enough and over BigInt otherwise, and packs the result back after checking its
 * limits. Decimal holds the algorithms once for both integer types and brings sums, products and
 * quotients to the requested number of digits. Doubles come in through their scientific text and
 * go out by direct arithmetic where that is exact enough, or else by text.
 */
#include "base/vexnum.h"

#include "base/log.h"
#include "base/math.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace qv {
namespace {

// Holds the product of two inline values.
using WideInt = __int128;
using BigInt =
    boost::multiprecision::number<boost::multiprecision::cpp_int_backend<>, boost::multiprecision::et_off>;

constexpr int inlineDigits = 18;

// 10^38 is the largest power of ten below 2^127, so 39 entries are all that a signed 128-bit
// integer can hold. The entries serve as multipliers, as divisors and as bounds between digit
// counts.
constexpr auto widePowers = [] {
    std::array<WideInt, 39> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

namespace MathBigInteger {

constexpr int pow10CacheMax = 512;

// The power is an index into the cache and must not be negative; MultiplyByPowerOf10 turns a
// negative one into a division first. The cache is built on the first call and ends at 10^512.
BigInt Pow10(std::int64_t power) {
    static const std::vector<BigInt> cache = [] {
        std::vector<BigInt> powers{1};
        while (powers.size() <= pow10CacheMax) powers.push_back(powers.back() * 10);
        return powers;
    }();
    // Exponents can lie billions apart, so this test comes before any power is built.
    if (power > 2 * Vexnum::maxPrecision) fail("A number cannot have {} digits.", power);
    return power <= pow10CacheMax ? cache[power] : pow(BigInt(10), static_cast<unsigned>(power));
}

BigInt MultiplyByPowerOf10(const BigInt& value, std::int64_t power) {
    return power >= 0 ? value * Pow10(power) : value / Pow10(-power);
}

// Division drops digits toward zero for either sign: -1999 with power -2 gives -19. The power must
// lie within 38 of zero and the product must fit 128 bits; neither is checked here.
WideInt MultiplyByPowerOf10(WideInt value, std::int64_t power) {
    if (power >= 0) return value * widePowers[power];
    // A 64-bit division costs a fraction of a 128-bit one.
    if (const auto narrow = static_cast<std::int64_t>(value); narrow == value && -power <= inlineDigits)
        return narrow / static_cast<std::int64_t>(widePowers[-power]);
    return value / widePowers[-power];
}

} // namespace MathBigInteger

using MathBigInteger::MultiplyByPowerOf10;

// 1233 / 4096 is log10(2), so the estimate is the length or one short of it.
int decimalLength(WideInt value) {
    const WideInt size = value < 0 ? -value : value;
    const auto high = static_cast<std::uint64_t>(size >> 64);
    const int bits = high ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(size));
    // 999 and 1000 both take 10 bits, and 10 * 1233 >> 12 is 3. Comparing with 10^3 then leaves
    // 999 at three digits and gives 1000 four.
    const int estimate = bits * 1233 >> 12;
    // Zero has no bits and would come out as length 0, but it counts as one digit.
    return std::max(1, estimate + (size >= widePowers[estimate]));
}

int decimalLength(const BigInt& value) {
    return static_cast<int>(value.str().size()) - (value < 0);
}

// The arithmetic, written once for both kinds of integer.
template <class Int>
struct Decimal {
    Int digits;
    std::int64_t exponent;
    // The number of decimal digits without the sign, 1 for zero. It must agree with the digits,
    // because shifts derive the new length from it instead of counting again.
    int length;

    static Decimal of(Int digits, std::int64_t exponent) {
        const int length = decimalLength(digits);
        return {std::move(digits), exponent, length};
    }
    static Decimal zero(int precision) { return {0, 1 - precision, 1}; }

    bool isZero() const { return digits == 0; }
    // A zero has no digits to count, so its exponent carries its precision: 0e-4 stands for 0.0000
    // and has five.
    std::int64_t precision() const { return !isZero() ? length : exponent > 0 ? 1 : 1 - exponent; }
    // For a nonzero value this is the position just above the leading digit: 1500e-2 has magnitude
    // 2, so it lies from 10 up to but not including 100.
    std::int64_t magnitude() const { return exponent + precision(); }
    Decimal negated() const { return {-digits, exponent, length}; }

    // Rewrites the value with another exponent, padding with zeros or cutting toward zero:
    // 12345e-2 at exponent 0 becomes 123, and at -4 it becomes 1234500e-4.
    Decimal atExponent(std::int64_t target) const {
        const std::int64_t added = exponent - target;
        // When every digit would be cut, the answer is zero without a division. This also keeps
        // the power within the table when the exponents are far apart.
        if (isZero() || -added >= length) return {0, target, 1};
        return {MultiplyByPowerOf10(digits, added), target, static_cast<int>(length + added)};
    }
    Decimal atPrecision(int target) const { return atExponent(magnitude() - target); }

    Decimal plus(const Decimal& other, int precision) const {
        if (isZero()) return other.atPrecision(precision);
        if (other.isZero()) return atPrecision(precision);
        // Both operands are cut to the lowest place that the larger one can keep, so neither
        // exceeds the precision before the addition. At 5 digits, 99999 + 1.0000 uses exponent 0
        // and gives 100000; the final atPrecision makes that 10000e1.
        const std::int64_t common = std::max(magnitude(), other.magnitude()) - precision;
        return of(atExponent(common).digits + other.atExponent(common).digits, common).atPrecision(precision);
    }

    Decimal times(const Decimal& other, int precision) const {
        if (isZero() || other.isZero()) return zero(precision);
        return of(digits * other.digits, exponent + other.exponent).atPrecision(precision);
    }

    Decimal over(const Decimal& other, int precision) const {
        if (isZero()) return zero(precision);
        // The dividend is scaled up first so that an integer division yields fractional digits. At
        // 5 digits, 10000 / 30000 becomes 1000000000 / 30000 = 33333 with exponent -5, or 0.33333.
        // With inline operands the scaled dividend has at most 36 digits, which fits 128 bits.
        return of(MultiplyByPowerOf10(digits, precision) / other.digits,
                  exponent - precision - other.exponent)
            .atPrecision(precision);
    }

    // For two values of one sign and one magnitude.
    int compareDigits(const Decimal& other) const {
        // Equal magnitudes mean that the value with fewer digits only gains zeros, up to the
        // length of the other: 15e-1 against 150e-2 compares 150 with 150.
        const std::int64_t common = std::min(exponent, other.exponent);
        const Int mine = atExponent(common).digits, theirs = other.atExponent(common).digits;
        return (mine > theirs) - (mine < theirs);
    }

    Decimal withoutTrailingZeros() const {
        Decimal rest = *this;
        while (rest.length > 1 && rest.digits % 10 == 0) rest = rest.atExponent(rest.exponent + 1);
        return rest;
    }
};

void checkPrecision(int precision) {
    if (precision <= 0) fail("Cannot be negative or zero. (Parameter 'precision')");
    if (precision > Vexnum::maxPrecision) fail("A number cannot have {} digits.", precision);
}

} // namespace

// Vexnum holds this through a pointer to const, so copies can share one block and an operation
// makes a new one.
struct Vexnum::BigDigits {
    BigInt value;
};

struct VexnumStorage {
    // Valid only while the digits are inline. For a larger value small_ is just the sign, yet
    // length_ still counts all the digits.
    static Decimal<WideInt> wide(const Vexnum& value) {
        return {value.small_, value.exponent_, value.length_};
    }
    // The digits when they are kept inline.
    static std::optional<std::int64_t> inlined(const Vexnum& value) {
        return value.big_ ? std::nullopt : std::optional(value.small_);
    }
    static Decimal<BigInt> big(const Vexnum& value) {
        return {value.big_ ? value.big_->value : BigInt(value.small_), value.exponent_, value.length_};
    }

    // Results of either integer type pass through here, so a value has big_ exactly when it has
    // more than 18 digits, even if BigInt computed it.
    template <class Int>
    static Vexnum pack(const Decimal<Int>& value) {
        // The room left below the int limit lets exponent_ + length_ be added as plain ints, as
        // CompareTo does.
        constexpr int limit = std::numeric_limits<int>::max() - 2 * Vexnum::maxPrecision;
        if (std::abs(value.exponent) > limit) fail("The exponent {} is out of range.", value.exponent);
        if (value.precision() > Vexnum::maxPrecision)
            fail("A number cannot have {} digits.", value.precision());
        Vexnum packed;
        packed.exponent_ = static_cast<int>(value.exponent);
        packed.length_ = value.length;
        if (value.length <= inlineDigits) {
            packed.small_ = static_cast<std::int64_t>(value.digits);
        } else {
            // isZero() and sign() read small_ alone, so it must keep the sign when the digits are
            // elsewhere.
            packed.small_ = value.digits < 0 ? -1 : 1;
            packed.big_ = std::make_shared<Vexnum::BigDigits>(BigInt(value.digits));
        }
        return packed;
    }

    // `digitsNeeded` is the most that an operand or the result has.
    template <class Operation, class... Operands>
    static Vexnum compute(std::int64_t digitsNeeded, Operation operation, const Operands&... operands) {
        // The count must cover the operands as well as the result, since wide() cannot read a
        // value of 19 digits even if the result would be short.
        if (digitsNeeded <= inlineDigits) [[likely]]
            return pack(operation(wide(operands)...));
        return pack(operation(big(operands)...));
    }

    template <class Operation>
    static Vexnum combine(const Vexnum& a, const Vexnum& b, Operation operation) {
        // The larger precision covers both lengths, so it also decides which integer type is used.
        // The operation is a generic lambda because it is instantiated for both.
        const int precision = std::max(a.precision(), b.precision());
        return compute(
            precision, [&](const auto& x, const auto& y) { return operation(x, y, precision); }, a, b);
    }
};

namespace {

// Takes the digits from the scientific text: 0.1 at 17 digits prints as 1.0000000000000001e-01 and
// becomes 10000000000000001e-17. Infinity and NaN must leave first, as their text has no 'e' to
// stop the loop.
Vexnum fromReal(double value, int significantDigits) {
    if (!std::isfinite(value) || value == 0) return {};
    char text[32];
    const char* end = std::to_chars(text, std::end(text), std::abs(value), std::chars_format::scientific,
                                    significantDigits - 1)
                          .ptr;
    std::int64_t digits = 0;
    const char* at = text;
    for (; *at != 'e'; ++at)
        if (*at != '.') digits = digits * 10 + (*at - '0');
    int exponent = 0;
    // from_chars accepts a minus but not a plus, so a plus is stepped over.
    std::from_chars(at + (at[1] == '+' ? 2 : 1), end, exponent);
    return Vexnum::ManualFactory(value < 0 ? -digits : digits, exponent - (significantDigits - 1));
}

// Digits and a power of ten that a double holds exactly give the correctly rounded double in one
// multiplication or division, as reading their text would. A float is taken from a double within a few
// roundings of the value, unless a midpoint between two floats lies within that distance (there only the
// text tells which side the value lies on) or it is near the ends of a float's range.
template <class Real>
std::optional<Real> directReal(const Vexnum& value) {
    static constexpr std::array<double, 23> powers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int exactPower = static_cast<int>(powers.size()) - 1, floatReach = 4 * exactPower;
    constexpr std::int64_t exactDigits = std::int64_t{1} << 53;
    const std::optional<std::int64_t> digits = VexnumStorage::inlined(value);
    if (!digits || *digits == 0) return std::nullopt;
    // Up to 2^53 every whole number is exact in a double. Beyond that the conversion itself
    // rounds, which rules out the double path and costs the float path one more rounding.
    const bool exactWhole = *digits <= exactDigits && *digits >= -exactDigits;
    int exponent = value.exponent();
    if constexpr (std::is_same_v<Real, double>) {
        if (!exactWhole || std::abs(exponent) > exactPower) return std::nullopt;
        const auto whole = static_cast<double>(*digits);
        return exponent >= 0 ? whole * powers[exponent] : whole / powers[-exponent];
    } else {
        if (std::abs(exponent) > floatReach) return std::nullopt;
        auto real = static_cast<double>(*digits);
        // Counts the steps that may round. For exponent 50 the loop multiplies by 1e22 twice and
        // leaves 6, so exact digits end with three.
        int roundings = exactWhole ? 1 : 2;
        for (; exponent > exactPower; exponent -= exactPower, ++roundings) real *= powers[exactPower];
        for (; exponent < -exactPower; exponent += exactPower, ++roundings) real /= powers[exactPower];
        real = exponent >= 0 ? real * powers[exponent] : real / powers[-exponent];
        // Far past either end of a float's range, the text reads as out of range: zero or an infinity.
        using Limits = std::numeric_limits<float>;
        if (std::abs(real) < static_cast<double>(Limits::denorm_min()) / 4) return 0.f;
        if (std::abs(real) > 2.0 * Limits::max()) return real < 0 ? -Limits::infinity() : Limits::infinity();
        const auto narrow = static_cast<float>(real);
        // Subnormal floats, infinity and the largest float have uneven or missing neighbours, so
        // the midpoint test below cannot judge them.
        if (!std::isnormal(narrow) || std::abs(narrow) == Limits::max()) return std::nullopt;
        if (static_cast<double>(narrow) == real) return narrow;
        const float neighbour = std::nextafter(narrow, real > narrow ? INFINITY : -INFINITY);
        const double midpoint = (static_cast<double>(narrow) + neighbour) / 2;
        // Each rounding moves it by at most half a unit in the last place; a whole one is allowed.
        if (std::abs(real - midpoint) <= roundings * 0x1p-52 * std::abs(real)) return std::nullopt;
        return narrow;
    }
}

template <class Real>
Real toReal(const Vexnum& value) {
    if (const std::optional<Real> direct = directReal<Real>(value)) return *direct;
    const std::string text = fmt::format("{}e{}", value.digits(), value.exponent());
    Real real = 0;
    const bool fits = std::from_chars(text.data(), text.data() + text.size(), real).ec == std::errc{};
    // On a range error from_chars leaves real at 0. That is the answer for a tiny value; a huge
    // one becomes an infinity with its sign.
    if (fits || value.exponent() + value.precision() < 0) return real;
    return value.sign() * std::numeric_limits<Real>::infinity();
}

template <class Int>
Int toWhole(const Vexnum& value) {
    // Zero leaves early because 0e100 would fail the length test below.
    if (value.isZero()) return 0;
    // A 64-bit integer has at most 19 digits, so longer values are refused before their zeros are
    // written out.
    if (value.exponent() + value.precision() <= inlineDigits + 1) {
        const BigInt whole = VexnumStorage::big(value).atExponent(0).digits;
        if (whole >= std::numeric_limits<Int>::min() && whole <= std::numeric_limits<Int>::max())
            return static_cast<Int>(whole);
    }
    fail("{}e{} overflows a {}-bit integer.", value.digits(), value.exponent(), sizeof(Int) * 8);
}

} // namespace

// The value is cut or padded to the precision: at five digits 123456 becomes 12345e1 and 7 becomes
// 70000e-4.
Vexnum::Vexnum(std::int64_t value, int precision) : Vexnum(ManualFactory(value, 0).ToPrecision(precision)) {}

Vexnum::Vexnum(float value, int precision) : Vexnum(fromReal(value, floatPrecision).ToPrecision(precision)) {}

Vexnum::Vexnum(double value, int precision)
    : Vexnum(fromReal(value, doublePrecision).ToPrecision(precision)) {}

Vexnum Vexnum::ManualFactory(std::int64_t digits, int exponent) {
    return VexnumStorage::pack(Decimal<WideInt>::of(digits, exponent));
}

// One sign is allowed. Leading zeros count toward the size limit but not toward the precision:
// "005" becomes one digit. An exponent that pack refuses also gives an empty result.
std::optional<Vexnum> Vexnum::ManualFactory(std::string_view digits, int exponent) {
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) digits.remove_prefix(1);
    if (digits.empty() || digits.size() > maxPrecision ||
        digits.find_first_not_of("0123456789") != digits.npos)
        return std::nullopt;
    BigInt value;
    for (char digit : digits) value = value * 10 + (digit - '0');
    try {
        return VexnumStorage::pack(Decimal<BigInt>::of(negative ? -value : value, exponent));
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::string Vexnum::digits() const {
    return big_ ? big_->value.str() : std::to_string(small_);
}

bool Vexnum::isInteger() const {
    // The exponent alone does not tell: 1500e-2 is 15 and whole, while 15e-1 is not. Zero may keep
    // a negative exponent, so it is tested first.
    return isZero() || RemoveTrailingZeros().exponent_ >= 0;
}

bool Vexnum::isOne() const {
    return *this == ManualFactory(1, 0);
}

Vexnum Vexnum::ToExponent(int exponent) const {
    // Only a lower exponent adds digits. The subtraction is done in 64 bits because two ints can
    // differ by more than an int holds.
    const std::int64_t added = std::max<std::int64_t>(0, std::int64_t{exponent_} - exponent);
    return VexnumStorage::compute(
        length_ + added, [&](const auto& value) { return value.atExponent(exponent); }, *this);
}

Vexnum Vexnum::ToPrecision(int precision) const {
    checkPrecision(precision);
    return VexnumStorage::compute(
        std::max(length_, precision), [&](const auto& value) { return value.atPrecision(precision); }, *this);
}

Vexnum Vexnum::RemoveTrailingZeros() const {
    return VexnumStorage::compute(
        length_, [](const auto& value) { return value.withoutTrailingZeros(); }, *this);
}

Vexnum Vexnum::DiscardDecimal_return() const {
    return exponent_ >= 0 ? *this : ToExponent(0);
}

Vexnum::operator int() const {
    return toWhole<int>(*this);
}

Vexnum::operator std::int64_t() const {
    return toWhole<std::int64_t>(*this);
}

Vexnum::operator float() const {
    return toReal<float>(*this);
}

Vexnum::operator double() const {
    return toReal<double>(*this);
}

int Vexnum::CompareTo(const Vexnum& other) const {
    if (sign() != other.sign()) return sign() < other.sign() ? -1 : 1;
    if (isZero()) return 0;
    // With equal signs and no leading zeros, the greater magnitude decides without looking at the
    // digits: 999 has 3 and 1e3 has 4. For negative values the order is reversed.
    const int magnitude = exponent_ + length_, otherMagnitude = other.exponent_ + other.length_;
    if (magnitude != otherMagnitude) return magnitude < otherMagnitude ? -sign() : sign();
    if (big_ || other.big_) return VexnumStorage::big(*this).compareDigits(VexnumStorage::big(other));
    return VexnumStorage::wide(*this).compareDigits(VexnumStorage::wide(other));
}

std::size_t Vexnum::GetHashCode() const {
    return std::hash<std::string>{}(digits()) * 31 + static_cast<std::size_t>(exponent_);
}

Vexnum Vexnum::operator-() const {
    return VexnumStorage::compute(
        length_, [](const auto& value) { return value.negated(); }, *this);
}

Vexnum operator+(const Vexnum& a, const Vexnum& b) {
    return VexnumStorage::combine(a, b, [](const auto& x, const auto& y, int p) { return x.plus(y, p); });
}

Vexnum operator-(const Vexnum& a, const Vexnum& b) {
    return VexnumStorage::combine(a, b,
                                  [](const auto& x, const auto& y, int p) { return x.plus(y.negated(), p); });
}

Vexnum operator*(const Vexnum& a, const Vexnum& b) {
    return VexnumStorage::combine(a, b, [](const auto& x, const auto& y, int p) { return x.times(y, p); });
}

Vexnum operator/(const Vexnum& a, const Vexnum& b) {
    if (b.isZero()) fail("Attempted to divide by zero.");
    return VexnumStorage::combine(a, b, [](const auto& x, const auto& y, int p) { return x.over(y, p); });
}

Vexnum MathVexnum::Pow(const Vexnum& value, int power, bool conservePrecision) {
    const int precision = value.precision();
    if (power == 0) return Vexnum(1, precision);
    if (value.isZero() || value.isOne()) return value;
    Vexnum result = Vexnum::ManualFactory(1, 0), base = value;
    // Squares the base and multiplies in the powers whose bit is set: for 5 these are value and
    // value^4. The 64-bit copy is needed because the absolute value of the lowest int does not fit
    // an int.
    for (std::int64_t rest = std::abs(std::int64_t{power}); rest > 0; rest /= 2) {
        if (rest % 2 == 1) result *= base;
        // The square after the last bit would go unused, and its exponent could still go out of
        // range and throw.
        if (rest > 1) base *= base;
    }
    if (power < 0) result = Vexnum(1, precision) / result;
    return conservePrecision ? result.ToPrecision(precision) : result;
}

Vexnum MathVexnum::Clamp(const Vexnum& value, const Vexnum& min, const Vexnum& max) {
    return value < min ? min : value > max ? max : value;
}

// The weights are floats and convert at nine digits, so the result has at least nine. With t at 1
// the first term is zero and max comes back, padded if it was shorter.
Vexnum InterpolateVexnum::Linear(const Vexnum& min, const Vexnum& max, float t, bool clamped) {
    if (clamped) t = clamp01(t);
    return Vexnum(1 - t) * min + Vexnum(t) * max;
}

} // namespace qv
