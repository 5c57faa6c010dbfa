/*
 * Reads and writes Vexnum text under the shared Configuration or a given culture. Writing trims
 * the digits in DigitWriter, then chooses plain, unit or scientific form. Reading strips
 * separators and white space, then splits the rest into sign, digits, fraction and suffix for
 * ManualFactory. Both directions get their marks from marksOf, so settings changed through
 * Instance() affect later calls, except in the field parser, which uses fixed units and marks.
 */
#include "base/vexnum.h"
#include "base/vexnum_configuration.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace qv {
namespace {

using Texts = std::vector<std::string>;

constexpr std::string_view decimalDigits = "0123456789";
constexpr std::string_view whiteSpace = " \t\n\r\f\v";
const NumberCulture invariantCulture;

// True when any bit is shared, so the option asked for should be a single flag.
bool has(DisplayOption options, DisplayOption option) {
    return (static_cast<int>(options) & static_cast<int>(option)) != 0;
}

struct Marks {
    Texts decimalPoints, separations, exponents;
};

// A given provider wins over the settings. A culture supplies one mark of each kind, and its
// exponent marks are e and E.
Marks marksOf(const NumberCulture* provider) {
    const Configuration& settings = Configuration::Instance();
    if (!provider && settings.numberFormatType == Configuration::NumberFormat::Manual)
        return {settings.decimalPoints, settings.separations, settings.exponents};
    const NumberCulture& culture = provider ? *provider : settings.culture;
    return {{culture.decimalSeparator}, {culture.groupSeparator}, {"e", "E"}};
}

std::string firstOr(const Texts& marks, const char* fallback) {
    return marks.empty() ? fallback : marks.front();
}

// Writes a number that is not zero, without its sign.
class DigitWriter {
public:
    // Drops digits from the end and raises the exponent for each: 123456 with four digits becomes
    // 1234e2. Zeros at the end go as well unless they are to be kept, so 15000e-4 becomes 15e-1.
    // The marks are held by reference and must outlive the writer.
    DigitWriter(const Vexnum& value, int maxDigits, DisplayOption options, const Marks& marks)
        : text_(value.digits().substr(value.sign() < 0)), exponent_(value.exponent()), maxDigits_(maxDigits),
          options_(options), marks_(marks) {
        const bool keepZeros = has(options, DisplayOption::KeepZerosAfterDecimalPoint);
        while ((maxDigits >= 1 && length() > maxDigits) ||
               (!keepZeros && length() > 1 && text_.back() == '0')) {
            text_.pop_back();
            ++exponent_;
        }
    }

    // The helpers edit the digits in place, so a writer serves for one call.
    std::string write(const Texts* units) {
        const int limit = maxDigits_ >= 1 ? maxDigits_ : Vexnum::maxPrecision;
        const bool tooLarge = exponent_ >= 1 && length() + exponent_ > limit;
        // Applies below one, where the leading zero counts too: 5e-2 is written 0.05 and needs
        // three digits.
        const bool tooSmall = exponent_ <= -length() && 1 - exponent_ > limit;
        if (!tooLarge && !tooSmall && !has(options_, DisplayOption::ForceScientificNotationOrUnit))
            writePlain();
        else if (!units || !writeWithUnit(*units))
            writeScientific();
        return text_;
    }

private:
    int length() const { return static_cast<int>(text_.size()); }
    int leadingPower() const { return exponent_ + length() - 1; }

    void writePlain() {
        if (exponent_ >= 1) text_.append(std::exchange(exponent_, 0), '0');
        // Adds zeros until one stands before the point: 5e-2 becomes 005, and the point then goes
        // after the first.
        if (exponent_ <= -length()) text_.insert(0, 1 - exponent_ - length(), '0');
        placePoint(length() + exponent_);
    }

    bool writeWithUnit(const Texts& units) {
        const int unit = leadingPower() / 3, rest = leadingPower() % 3;
        // All refusals come before the text is touched, since writeScientific then starts from the
        // same digits. With one digit allowed, 1e5 would need the zeros of 100k and is refused;
        // with three it is padded and written so.
        if (unit < 1 || unit > std::ssize(units) || (rest >= length() && rest >= maxDigits_)) return false;
        if (rest >= length()) text_.resize(rest + 1, '0');
        placePoint(rest + 1);
        text_ += units[unit - 1];
        return true;
    }

    void writeScientific() {
        // Read before placePoint, which lengthens the text and would change the power. 1234e2
        // gives 1.234e+5.
        const int power = leadingPower();
        placePoint(1);
        if (power != 0) text_ += fmt::format("{}{:+}", firstOr(marks_.exponents, "e"), power);
    }

    // The order keeps the positions valid: separators to the right go in first, then the point,
    // then those on the left from right to left. With both options, position 1 turns 12345678 into
    // 1.234,567,8.
    void placePoint(int position) {
        const std::string point = firstOr(marks_.decimalPoints, "."),
                          separator = firstOr(marks_.separations, "");
        if (has(options_, DisplayOption::AddSeparatorsAfterDecimalPoint))
            for (int at = position + 3; at < length(); at += 3 + static_cast<int>(separator.size()))
                text_.insert(at, separator);
        if (position < length()) text_.insert(position, point);
        if (has(options_, DisplayOption::AddSeparatorsBeforeDecimalPoint))
            for (int at = position - 3; at >= 1; at -= 3) text_.insert(at, separator);
    }

    std::string text_;
    int exponent_;
    int maxDigits_;
    DisplayOption options_;
    const Marks& marks_;
};

bool skipMark(std::string_view& text, const Texts& marks) {
    for (const std::string& mark : marks) {
        // Every text starts with an empty mark, so accepting one would remove nothing and keep the
        // loop in read() running forever.
        if (mark.empty() || !text.starts_with(mark)) continue;
        text.remove_prefix(mark.size());
        return true;
    }
    return false;
}

std::string_view takeDigits(std::string_view& text) {
    const std::string_view digits = text.substr(0, text.find_first_not_of(decimalDigits));
    text.remove_prefix(digits.size());
    return digits;
}

std::optional<std::int64_t> suffixPower(std::string_view suffix, const Texts* units, const Marks& marks) {
    if (suffix.empty()) return 0;
    // Units are tried before exponent marks and must match the whole suffix. With the default
    // units "1E" therefore means 10^18, while "1E5" falls through to the exponent.
    if (units)
        if (const auto unit = std::ranges::find(*units, suffix); unit != units->end())
            return 3 * (unit - units->begin() + 1);
    if (skipMark(suffix, marks.exponents)) return parseInt(suffix);
    return std::nullopt;
}

// With the default marks "1,234.50k" is compacted to "1234.50k", giving digits 123450 and exponent
// 3 - 2 = 1. If strict, an unknown suffix fails; otherwise it is ignored, so "12abc" reads as 12.
std::optional<Vexnum> read(std::string_view source, const Texts* units, const Marks& marks, bool strict) {
    std::string compact;
    while (!source.empty()) {
        if (skipMark(source, marks.separations)) continue;
        if (whiteSpace.find(source.front()) == whiteSpace.npos) compact += source.front();
        source.remove_prefix(1);
    }
    std::string_view rest = compact;
    std::string digits(rest.substr(0, rest.starts_with('-') || rest.starts_with('+')));
    rest.remove_prefix(digits.size());
    digits += takeDigits(rest);
    const std::string_view fraction = skipMark(rest, marks.decimalPoints) ? takeDigits(rest) : "";
    digits += fraction;

    const auto power = suffixPower(rest, units, marks);
    const std::int64_t exponent = power.value_or(0) - std::ssize(fraction);
    if ((strict && !power) || !std::in_range<int>(exponent)) return std::nullopt;
    return Vexnum::ManualFactory(digits, static_cast<int>(exponent));
}

const char* unitsFault(const Texts& units) {
    for (auto unit = units.begin(); unit != units.end(); ++unit) {
        if (unit->empty()) return "a null or empty unit";
        // read() removes white space and takes digits into the number, so a unit containing them
        // could be misread or never match.
        for (std::string_view forbidden : {decimalDigits, whiteSpace, std::string_view("'")})
            if (unit->find_first_of(forbidden) != unit->npos) return "a unit with invalid character(s)";
        if (std::find(units.begin(), unit, *unit) != unit) return "a duplicate";
    }
    return nullptr;
}

} // namespace

Configuration& Configuration::Instance() {
    static Configuration settings;
    return settings;
}

bool Configuration::AreUnitsValid(const Texts* unitsList) {
    // Null means no units and is allowed. The settings' own list is recognised by its address and
    // passes unchecked; a copy of it is checked.
    if (!unitsList || unitsList == &Instance().unitsList) return true;
    const char* fault = unitsFault(*unitsList);
    if (fault) logError("Invalid unitsList, contains {}.", fault);
    return !fault;
}

std::string Vexnum::ToString(int maxDisplayedDigits, const Units* unitsList, DisplayOption displayOptions,
                             const NumberCulture* provider) const {
    const Marks marks = marksOf(provider);
    if (isZero()) {
        // The zero before the point uses one of the allowed digits: 0e-4 shows at most four zeros
        // after it, but only two when three digits are allowed.
        const int zeros = maxDisplayedDigits > 0 ? std::min(-exponent_, maxDisplayedDigits - 1) : -exponent_;
        if (zeros <= 0 || !has(displayOptions, DisplayOption::KeepZerosAfterDecimalPoint)) return "0";
        return "0" + firstOr(marks.decimalPoints, ".") + std::string(zeros, '0');
    }
    if (!Configuration::AreUnitsValid(unitsList)) unitsList = &Configuration::Instance().unitsList;
    // The sign is added last so that separators are placed by counting digits alone.
    return (sign() < 0 ? "-" : "") +
           DigitWriter(*this, maxDisplayedDigits, displayOptions, marks).write(unitsList);
}

std::string Vexnum::ToString(int maxDisplayedDigits, const NumberCulture* provider) const {
    const Configuration& settings = Configuration::Instance();
    return ToString(maxDisplayedDigits, &settings.unitsList, settings.displayOptions, provider);
}

std::string Vexnum::ToString() const {
    return ToString(Configuration::Instance().maxDisplayedDigits);
}

std::string Vexnum::Vexnum_change() const {
    const int wholeLength = length_ + (sign() < 0) + exponent_;
    // From four whole places up the limit cycles through 3, 4 and 5, which leaves two decimals
    // beside a unit: 1234 gives 1.23k, 12345 gives 12.34k and 123456 gives 123.45k. Below one it
    // is 0 or less, which means no limit.
    return ToString(wholeLength < 4 ? wholeLength : (wholeLength - 1) % 3 + 3);
}

Vexnum Vexnum::Parse(std::string_view text, const Units* units, const NumberCulture* provider) {
    return read(text, units, marksOf(provider), false).value_or(Vexnum());
}

std::optional<Vexnum> Vexnum::TryParse(std::string_view text, const Units* units,
                                       const NumberCulture* provider) {
    return read(text, units, marksOf(provider), true);
}

void parseField(Vexnum& value, std::string_view text, FieldContext&) {
    // The shipped units could be changed without the data that is written in them.
    static const Texts standardUnits = Configuration{}.unitsList;
    const auto parsed = Vexnum::TryParse(text, &standardUnits, &invariantCulture);
    if (!parsed) fail("\"{}\" is not a big number", text);
    // "1.5k" is read as 15e2 and widened to 15000e-1, so later arithmetic does not cut to two
    // digits.
    value = parsed->ToPrecision(std::max(parsed->precision(), Vexnum::intPrecision));
}

void parseField(NumberCulture& value, std::string_view text, FieldContext&) {
    const auto separators = split(text, ';');
    if (separators.size() != 2) fail("\"{}\" is not a decimal and a group separator", text);
    value = {std::string(separators[0]), std::string(separators[1])};
}

std::ostream& operator<<(std::ostream& stream, const Vexnum& value) {
    return stream << value.digits() << 'e' << value.exponent();
}

} // namespace qv
