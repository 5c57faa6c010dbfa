#pragma once

#include "base/date.h"
#include "base/event.h"
#include "base/vexnum.h"

#include <glm/vec2.hpp>

namespace qv {

// The wallet. Spending never checks the balance: the caller compares first.
class CurrencySystem {
public:
    enum class DiaUse_Type { Gun = 1, Skin, Fish, Pet };

    static constexpr int MoneyCacheMaxSize = 50;
    static constexpr int CheatMoneyPrecision = 12;

    static inline Observable<Vexnum> MoneyRx{0}, RubyRx{0};
    static inline Observable<int> DiaRx, PetCoinRx;
    // Earned since the last rebirth.
    static inline Vexnum Money_Accum = 0;
    // Local time of the last save that a gem change caused.
    static inline DateTime LastSaveDate;

    static Vexnum Money() { return MoneyRx.value(); }
    static Vexnum Ruby() { return RubyRx.value(); }
    static int Dia() { return DiaRx.value(); }
    static int PetCoin() { return PetCoinRx.value(); }
    static void setMoney(const Vexnum& value) { MoneyRx.set(value); }
    static void setRuby(const Vexnum& value) { RubyRx.set(value); }
    static void setDia(int value) { DiaRx.set(value); }
    static void setPetCoin(int value) { PetCoinRx.set(value); }

    // Under the income rule. With a world position, a floating text shows what was paid.
    static void Get_Money(const Vexnum& value);
    static void Get_Money(const Vexnum& value, glm::vec2 position);
    static void Get_Money(const Vexnum& value, glm::vec2 position, const std::string& text);
    static void Get_Money_Raw(const Vexnum& value);
    static void Get_Ruby(const Vexnum& value);
    static void Get_Dia(int value);
    static void Get_Dia(int value, glm::vec2 position);
    static void Get_PetCoin(int value);

    static void Lose_Money(const Vexnum& value);
    static void Lose_Ruby(const Vexnum& value);
    // May save, so hand over what was bought first.
    static void Lose_Dia(int value, DiaUse_Type useType);
    static void Lose_PetCoin(int value);

    // The income rule: what a base amount pays after every bonus.
    static Vexnum MoneyValue_return(const Vexnum& value);
    static std::string GetMoneyCacheKey(const Vexnum& value);
    static void InvalidateMoneyCache();

    static std::string DropText(const Vexnum& value);
    static void Money_Reset();
    static void Cheat_SetMoney(const Vexnum& value);
};

} // namespace qv
