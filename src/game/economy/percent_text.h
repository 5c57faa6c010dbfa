#pragma once

#include "base/vexnum.h"

#include <string>

namespace qv {

// From 1000 % on, a percentage reads as the factor it multiplies by: "13M%" says little, "x130k" can be
// compared with the last level and with the price.
struct PercentText {
    std::string number, sign;
};

// 250 gives "250" and "%"; 13,000,000 gives "x130k" and nothing.
PercentText percentText(const Vexnum& percent);
// A bonus on top of the base: 25 gives "+25%"; 96,660 gives "x967.6", the factor with the base included.
std::string bonusText(const Vexnum& percent);

} // namespace qv
