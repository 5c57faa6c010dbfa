#pragma once

#include <string_view>

namespace qv {

// JSON from outside nests arrays and objects at most this deep. Reading, copying or writing a deeper document
// would recurse as deep as it goes, and a long enough one ends the process.
inline constexpr int maxJsonDepth = 64;
// True, after a warning that names `source`, when the JSON text nests deeper. Nothing is parsed.
bool nestsTooDeep(std::string_view text, std::string_view source);
// The same check, that throws Error.
void refuseDeepJson(std::string_view text, std::string_view source);

} // namespace qv
