#include "game/save/currency_data_model.h"

#include "base/log.h"
#include "base/parse.h"

namespace qv {

Vexnum VexnumDataModel::ToVexnum() const {
    // Leaves room to multiply saved amounts without overflowing an exponent.
    constexpr int maxExponent = 1'000'000;
    const auto value = Vexnum::ManualFactory(Digits && !Digits->empty() ? trim(*Digits) : "0", Exponent);
    if (!value || Exponent < -maxExponent || Exponent > maxExponent)
        fail("A saved amount has unusable digits or an unusable exponent ({})", Exponent);
    return *value;
}

} // namespace qv
