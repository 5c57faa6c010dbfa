/*
 * Turns values into text in two stages. A number first becomes decimal digits with a point
 * position, while styleOf reads the format into a NumberStyle; write then rounds the digits and
 * lays them out in that style. For whole texts, formatTextWith walks the pattern and hands what
 * stands between braces to fill, which picks the argument, has it format itself and pads the
 * result.
 */
#include "base/format.h"

#include "base/parse.h"
#include "base/vexnum.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace qv {
namespace {

constexpr int maxWidth = 99;

// Rounded in decimal, so that 0.15f to one place is 0.2, as its reader expects.
struct DecimalText {
    bool negative = false;
    std::string digits;
    // The point stands after this many digits, and may lie left of them all: 0.05 has digits
    // 5000000 and a wholeLength of -1.
    int wholeLength = 0;

    static DecimalText of(std::int64_t value) {
        // Dropping the sign from the text avoids negating the lowest int64, which would overflow.
        const std::string digits = std::to_string(value).substr(value < 0);
        return {value < 0, digits, static_cast<int>(digits.size())};
    }

    static DecimalText of(double value, int significantDigits) {
        // 1234.5f with 7 digits gives "1.234500e+03", hence digits 1234500 and wholeLength 4. At
        // least two digits must be asked for, since the code skips a point at text[1].
        const std::string text = fmt::format("{:.{}e}", std::abs(value), significantDigits - 1);
        const std::size_t mark = text.find('e');
        return {value < 0, text[0] + text.substr(2, mark - 2), *parseInt(text.substr(mark + 1)) + 1};
    }

    // Leaves exactly `decimals` digits after the point, and at least one before it.
    void round(int decimals) {
        // At least one leading zero is added, so the carry loop below, which has no end check,
        // meets a digit that is not 9: 9.99 to one place goes from 0999 through 099 to 100, read
        // as 10.0.
        const int padding = std::max(1, 1 - wholeLength);
        digits.insert(0, padding, '0');
        wholeLength += padding;
        // Keeps one digit more than wanted, and that digit alone decides the rounding.
        digits.resize(wholeLength + decimals + 1, '0');
        bool carry = digits.back() >= '5';
        digits.pop_back();
        for (auto digit = digits.rbegin(); carry; ++digit) {
            carry = *digit == '9';
            *digit = carry ? '0' : static_cast<char>(*digit + 1);
        }
    }
};

struct NumberStyle {
    int minWhole = 1;
    int minDecimals = 0;
    int maxDecimals = maxWidth;
    bool grouped = false;
    bool percent = false;
    std::string_view prefix, suffix;
};

NumberStyle pictureStyle(std::string_view picture) {
    const std::size_t first = picture.find_first_of("0#."), last = picture.find_last_of("0#");
    if (last == picture.npos) return {};
    // For "#,##0.0x" the body is "#,##0.0" and the suffix "x": at least one whole digit, grouped,
    // with exactly one decimal.
    const std::string_view body = picture.substr(first, last + 1 - first);
    const std::string_view whole = body.substr(0, body.find('.'));
    const std::string_view fraction = body.substr(std::min(whole.size() + 1, body.size()));
    return {.minWhole = static_cast<int>(std::ranges::count(whole, '0')),
            .minDecimals = static_cast<int>(fraction.find_last_of('0') + 1),
            .maxDecimals = static_cast<int>(fraction.size()),
            .grouped = whole.find(',') != whole.npos,
            .percent = picture.find('%') != picture.npos,
            .prefix = picture.substr(0, first),
            .suffix = picture.substr(last + 1)};
}

NumberStyle styleOf(std::string_view format) {
    if (format.empty()) return {};
    const bool standard = std::isalpha(static_cast<unsigned char>(format[0])) &&
                          format.find_first_not_of("0123456789", 1) == format.npos;
    // A missing count means 2, so "N" acts as "N2"; "D" alone asks for one digit.
    const int count = std::clamp(parseInt(format.substr(1)).value_or(2), 0, maxWidth);
    switch (standard ? std::toupper(format[0]) : 0) {
    case 'D': return {.minWhole = format.size() > 1 ? std::max(count, 1) : 1, .maxDecimals = 0};
    case 'F': return {.minDecimals = count, .maxDecimals = count};
    case 'N': return {.minDecimals = count, .maxDecimals = count, .grouped = true};
    case 'P':
        return {.minDecimals = count, .maxDecimals = count, .grouped = true, .percent = true, .suffix = "%"};
    default: return pictureStyle(format);
    }
}

std::string write(DecimalText number, const NumberStyle& style) {
    // Moving the point multiplies by 100 without arithmetic, and before rounding: 0.256 under P0
    // becomes 26%.
    if (style.percent) number.wholeLength += 2;
    number.round(style.maxDecimals);
    // Judged after rounding, so -0.04 to one place gives 0.0 without a minus.
    const bool negative = number.negative && number.digits.find_first_not_of('0') != std::string::npos;

    std::string whole = number.digits.substr(0, number.wholeLength);
    // An all-zero whole part becomes empty here and is refilled only up to minWhole, so 0.5 under
    // "#.0" shows as ".5".
    whole.erase(0, whole.find_first_not_of('0'));
    if (std::ssize(whole) < style.minWhole) whole.insert(0, style.minWhole - whole.size(), '0');
    if (style.grouped)
        for (auto at = std::ssize(whole) - 3; at > 0; at -= 3) whole.insert(at, ",");

    std::string fraction = number.digits.substr(number.wholeLength);
    while (std::ssize(fraction) > style.minDecimals && fraction.back() == '0') fraction.pop_back();
    return fmt::format("{}{}{}{}{}{}", negative ? "-" : "", style.prefix, whole, fraction.empty() ? "" : ".",
                       fraction, style.suffix);
}

std::string writeReal(double value, int significantDigits, std::string_view format) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return write(DecimalText::of(value, significantDigits), styleOf(format));
}

// `placeholder` is "index", then optionally ",width", then optionally ":format".
std::optional<std::string> fill(std::string_view placeholder, std::span<const FormatArgument> arguments) {
    // Only the part before the colon is split at commas, so a picture such as #,##0 stays in one
    // piece.
    const std::size_t colon = placeholder.find(':');
    const auto head = split(placeholder.substr(0, colon), ',');
    const auto index = parseInt(head[0]);
    const auto width = head.size() > 1 ? parseInt(head[1]) : 0;
    if (!index || *index < 0 || *index >= std::ssize(arguments) || !width) return std::nullopt;
    std::string text =
        arguments[*index].format(colon == placeholder.npos ? "" : placeholder.substr(colon + 1));
    // A positive width pads in front and a negative one behind. Clamping also keeps abs away from
    // the lowest int, which has no positive counterpart.
    const auto padding = std::abs(std::clamp(*width, -maxWidth, maxWidth)) - std::ssize(text);
    if (padding > 0) text.insert(*width > 0 ? 0 : text.size(), padding, ' ');
    return text;
}

} // namespace

FormatArgument::FormatArgument(const Vexnum& value) : value_(value.ToString()) {}

std::string FormatArgument::format(std::string_view numberFormat) const {
    if (const auto* whole = std::get_if<std::int64_t>(&value_))
        return write(DecimalText::of(*whole), styleOf(numberFormat));
    // A float is kept apart from double because widened 0.1f would show as 0.100000001490116 at 15
    // digits.
    if (const auto* real = std::get_if<float>(&value_)) return writeReal(*real, 7, numberFormat);
    if (const auto* real = std::get_if<double>(&value_)) return writeReal(*real, 15, numberFormat);
    return std::get<std::string>(value_);
}

std::string formatTextWith(std::string_view pattern, std::span<const FormatArgument> arguments) {
    std::string text;
    while (!pattern.empty()) {
        const bool escaped = pattern.starts_with("{{") || pattern.starts_with("}}");
        const std::size_t close = !escaped && pattern.front() == '{' ? pattern.find('}') : pattern.npos;
        // When fill gives nothing, only the '{' is copied and scanning goes on behind it. Inserted
        // text is not scanned again, so braces inside an argument stay as they are.
        if (const auto filled =
                close != pattern.npos ? fill(pattern.substr(1, close - 1), arguments) : std::nullopt) {
            text += *filled;
            pattern.remove_prefix(close + 1);
        } else {
            text += pattern.front();
            pattern.remove_prefix(escaped ? 2 : 1);
        }
    }
    return text;
}

} // namespace qv
