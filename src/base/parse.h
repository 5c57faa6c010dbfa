#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace qv {

std::string_view trim(std::string_view text);
// Keeps empty pieces: "a;;b" gives three, and "" gives one.
std::vector<std::string_view> split(std::string_view text, char separator);
// The pieces between runs of white space.
std::vector<std::string_view> splitWords(std::string_view text);

// Whole-string, trimmed and locale-free. A leading '+' is accepted; hexadecimal, overflow, infinity and
// NaN are refused.
std::optional<int> parseInt(std::string_view text);
std::optional<std::int64_t> parseInt64(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);
// "true" or "false", in any case.
std::optional<bool> parseBool(std::string_view text);

} // namespace qv
