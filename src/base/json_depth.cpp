/*
 * Counts open brackets in raw JSON in one flat loop, so the check itself needs no recursion;
 * refuseDeepJson turns a positive answer into an exception.
 */
#include "base/json_depth.h"

#include "base/log.h"

namespace qv {

bool nestsTooDeep(std::string_view text, std::string_view source) {
    int depth = 0;
    bool inText = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char letter = text[at];
        if (inText) {
            // Skips the escaped character, so that \" does not end the string.
            if (letter == '\\')
                ++at;
            else if (letter == '"')
                inText = false;
        } else if (letter == '"') {
            inText = true;
        } else if (letter == '[' || letter == '{') {
            // Level 64 still passes; the 65th open bracket is refused.
            if (++depth <= maxJsonDepth) continue;
            logWarning("[Json] {} nests deeper than {} levels; it is refused", source, maxJsonDepth);
            return true;
        } else if (letter == ']' || letter == '}') {
            --depth;
        }
    }
    return false;
}

void refuseDeepJson(std::string_view text, std::string_view source) {
    if (nestsTooDeep(text, source)) fail("{} nests deeper than {} levels", source, maxJsonDepth);
}

} // namespace qv
