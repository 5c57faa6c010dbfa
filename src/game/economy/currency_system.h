#pragma once

#include "base/vexnum.h"

namespace qv {

class CurrencySystem {
public:
    static inline Vexnum Money_Accum;

    static const Vexnum& Money() { return money_; }
    static const Vexnum& Ruby() { return ruby_; }
    static void InvalidateMoneyCache() {}
    static int Dia() { return dia_; }
    static int PetCoin() { return petCoin_; }
    static void setMoney(const Vexnum& amount) { money_ = amount; }
    static void setRuby(const Vexnum& amount) { ruby_ = amount; }
    static void setDia(int amount) { dia_ = amount; }
    static void setPetCoin(int amount) { petCoin_ = amount; }

private:
    static inline Vexnum money_, ruby_;
    static inline int dia_ = 0, petCoin_ = 0;
};

} // namespace qv
