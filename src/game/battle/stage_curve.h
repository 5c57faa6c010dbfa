#pragma once

#include "base/vexnum.h"

#include <map>

namespace qv {

// Round amounts keep two significant digits at every step.
inline Vexnum roundAmount(const Vexnum& value) {
    return value.ToPrecision(2);
}

// A base that grows by a weight from stage to stage. Each value is computed once.
class StageCurve {
public:
    static constexpr int StageCurveMax = 5000;

    StageCurve(double base, double weight) : values_{Vexnum(base)}, weight_(weight) {}

    Vexnum at(int stage);

private:
    std::vector<Vexnum> values_;
    Vexnum weight_;
    std::map<int, Vexnum> farValues_;
};

} // namespace qv
