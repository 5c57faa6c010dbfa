#pragma once

#include "base/event.h"
#include "base/vexnum.h"

namespace qv {

class CurrencySystem {
public:
    static inline Vexnum Money_Accum;

    static const Vexnum& Money() { return MoneyRx.value(); }
    static const Vexnum& Ruby() { return RubyRx.value(); }
    static void InvalidateMoneyCache() {}
    static int Dia() { return DiaRx.value(); }
    static int PetCoin() { return PetCoinRx.value(); }
    static void setMoney(const Vexnum& amount) { MoneyRx.set(amount); }
    static void setRuby(const Vexnum& amount) { RubyRx.set(amount); }
    static void setDia(int amount) { DiaRx.set(amount); }
    static void setPetCoin(int amount) { PetCoinRx.set(amount); }

    static inline Observable<Vexnum> MoneyRx, RubyRx;
    static inline Observable<int> DiaRx, PetCoinRx;
};

} // namespace qv
