#pragma once

#include "base/vexnum.h"
#include "game/save/data_model.h"

namespace qv {

// A Vexnum in its exact representation, so that it comes back with its precision.
struct VexnumDataModel {
    // Empty or absent stands for zero.
    SavedText Digits = "";
    int Exponent = 0;

    static VexnumDataModel From(const Vexnum& value) { return {value.digits(), value.exponent()}; }
    void SetFrom(const Vexnum& value) { *this = From(value); }
    // Throws Error when the digits are no decimal integer, or digits or exponent are beyond all play.
    Vexnum ToVexnum() const;
};

// The wallet itself: what CurrencySystem reads and changes, and the screens watch through it.
struct CurrencyDataModel : RootDataModel<CurrencyDataModel> {
    static constexpr std::string_view key = "CurrencyDataModel";

    VexnumDataModel Money;
    VexnumDataModel MoneyAccum;
    VexnumDataModel Ruby;
    int Dia = 0;
    int PetCoin = 0;
};

} // namespace qv
