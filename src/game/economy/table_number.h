#pragma once

#include "base/log.h"
#include "base/parse.h"

namespace qv {

// The number that the designer wrote: the float 1.1 gives the double 1.1, not 1.100000023841858.
inline double asWritten(float cell) {
    return parseDouble(fmt::format("{}", cell)).value_or(0);
}

} // namespace qv
