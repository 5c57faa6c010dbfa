/*
 * Writes percentages as they are below 1000 and as a factor from there on, so 999 stays "999" with
 * "%" while 1000 becomes "x10".
 */
#include "game/economy/percent_text.h"

#include <fmt/core.h>

#include <cmath>

namespace qv {
namespace {

const Vexnum& factorThreshold() {
    static const Vexnum threshold(1000);
    return threshold;
}

Vexnum factorOf(const Vexnum& percent) {
    static const Vexnum hundredth = Vexnum::Parse("0.01");
    return percent * hundredth;
}

// Three digits, cut rather than rounded like every other amount: x10.9, x96.6, x966, then x1.23k.
std::string factorText(const Vexnum& factor) {
    if (factor >= Vexnum(1000)) return "x" + factor.Vexnum_change();
    const double value = static_cast<double>(factor);
    const int decimals = value < 10 ? 2 : value < 100 ? 1 : 0;
    const double scale = std::pow(10, decimals);
    // The small addition keeps a product that lands just under a whole number from being cut one
    // digit too low.
    std::string text = fmt::format("{:.{}f}", std::floor(value * scale + 1e-9) / scale, decimals);
    // Only a text with a point loses its zeros: "20.0" becomes "20", but "100" would otherwise
    // shrink to "1".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return "x" + text;
}

} // namespace

PercentText percentText(const Vexnum& percent) {
    if (percent < factorThreshold()) return {percent.Vexnum_change(), "%"};
    return {factorText(factorOf(percent)), ""};
}

std::string bonusText(const Vexnum& percent) {
    if (percent < factorThreshold()) return fmt::format("+{}%", percent.Vexnum_change());
    // The base counts as 1, so a bonus of 1000 % gives 1 + 10 and reads "x11".
    return factorText(Vexnum(1) + factorOf(percent));
}

} // namespace qv
