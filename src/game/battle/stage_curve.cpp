/*
 * Computes round amounts stage by stage, each rounded before the next is derived from it; stages
 * beyond the listed range are reached with one rounded power of the weight.
 */
#include "game/battle/stage_curve.h"

namespace qv {
namespace {

// Repeated squaring: exponent 5 multiplies base by base^4, rounding after each product.
Vexnum truncatedPower(Vexnum base, int exponent) {
    Vexnum result(1);
    for (; exponent > 0; exponent /= 2) {
        if (exponent % 2 == 1) result = roundAmount(result * base);
        if (exponent > 1) base = roundAmount(base * base);
    }
    return result;
}

} // namespace

Vexnum StageCurve::at(int stage) {
    constexpr int lastListed = StageCurveMax - 1;
    // A negative stage gets the base value.
    if (stage <= lastListed) {
        while (std::ssize(values_) <= stage) values_.push_back(roundAmount(values_.back() * weight_));
        return values_[std::max(stage, 0)];
    }
    if (!farValues_.contains(stage))
        farValues_.emplace(stage, roundAmount(at(lastListed) * truncatedPower(weight_, stage - lastListed)));
    return farValues_.at(stage);
}

} // namespace qv
