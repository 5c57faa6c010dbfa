#pragma once

// The formatter for texts that come from tables. It never throws: a placeholder that it cannot fill stays
// in the text as written.
//
//     formatText("Stage {0}-{1:00}", 3, 7)      "Stage 3-07"
//     formatNumber(1234.5, "N1")                "1,234.5"
//
// A number format is D2 (at least two digits), F1 (one decimal), N0 (grouped), P0 (percent) or a picture
// such as 00, 0.## or #,##0.0x. Halves round away from zero. "{{" and "}}" are braces.

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace qv {

class Vexnum;

class FormatArgument {
public:
    template <std::integral Int>
    FormatArgument(Int value) : value_(static_cast<std::int64_t>(value)) {}
    FormatArgument(float value) : value_(value) {}
    FormatArgument(double value) : value_(value) {}
    FormatArgument(std::string text) : value_(std::move(text)) {}
    FormatArgument(std::string_view text) : value_(std::string(text)) {}
    FormatArgument(const char* text) : value_(std::string(text)) {}
    // As ToString(). Pass Vexnum_change() for the short form.
    FormatArgument(const Vexnum& value);

    // A text ignores the format.
    std::string format(std::string_view numberFormat) const;

private:
    std::variant<std::int64_t, float, double, std::string> value_;
};

std::string formatTextWith(std::string_view pattern, std::span<const FormatArgument> arguments);

template <class... Args>
std::string formatText(std::string_view pattern, const Args&... args) {
    const std::initializer_list<FormatArgument> arguments{FormatArgument(args)...};
    return formatTextWith(pattern, {arguments.begin(), arguments.size()});
}

// With no format a float shows at most 7 significant digits and a double 15.
inline std::string formatNumber(const FormatArgument& value, std::string_view numberFormat = {}) {
    return value.format(numberFormat);
}

} // namespace qv
