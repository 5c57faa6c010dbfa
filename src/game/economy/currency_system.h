#pragma once

#include "base/date.h"
#include "base/event.h"
#include "base/vexnum.h"
#include "game/save/currency_data_model.h"

#include <optional>

#include <glm/vec2.hpp>

namespace qv {

// The wallet, which lives in the currency module. Spending never checks the balance: the caller compares
// first.
class CurrencySystem {
public:
    enum class DiaUse_Type { Gun = 1, Skin, Fish, Pet };

    static constexpr int MoneyCacheMaxSize = 50;
    static constexpr int CheatMoneyPrecision = 12;

    // One amount of the currency module, as the screens watch it. Listeners hear of a change through the
    // wallet at once, and of one made in the module itself by the end of the frame (PublishChanges). Reading
    // it before the save has loaded throws Error: no screen may show an amount that the save will replace.
    template <class T, class Stored>
    class View {
    public:
        explicit View(Stored CurrencyDataModel::*field) : field_(field) {}

        T value() const;
        // Stores nothing, and tells no one, when the amount is equal to the one held.
        void set(const T& value);
        // Stores the amount at its own precision even when it is equal, and tells only of a change.
        void assign(const T& value);
        // The listener hears the amount at once, as it is now.
        Subscription subscribe(std::function<void(const T&)> listener);
        void publish();

    private:
        Stored& stored() const;

        Stored CurrencyDataModel::*field_;
        // What the stored text last read as, so that a read parses it only after it has changed.
        mutable std::optional<std::pair<Stored, T>> read_;
        std::optional<T> told_;
        Event<const T&> changed_;
    };

    static inline View<Vexnum, VexnumDataModel> MoneyRx{&CurrencyDataModel::Money},
        RubyRx{&CurrencyDataModel::Ruby}, MoneyAccumRx{&CurrencyDataModel::MoneyAccum};
    static inline View<int, int> DiaRx{&CurrencyDataModel::Dia}, PetCoinRx{&CurrencyDataModel::PetCoin};
    // Local time of the last save that a gem change caused.
    static inline DateTime LastSaveDate;

    static Vexnum Money() { return MoneyRx.value(); }
    static Vexnum Ruby() { return RubyRx.value(); }
    static int Dia() { return DiaRx.value(); }
    static int PetCoin() { return PetCoinRx.value(); }
    // Earned since the last rebirth.
    static Vexnum Money_Accum() { return MoneyAccumRx.value(); }
    static void setMoney(const Vexnum& value) { MoneyRx.set(value); }
    static void setRuby(const Vexnum& value) { RubyRx.set(value); }
    static void setDia(int value) { DiaRx.set(value); }
    static void setPetCoin(int value) { PetCoinRx.set(value); }
    static void setMoney_Accum(const Vexnum& value) { MoneyAccumRx.assign(value); }
    // A new game's wallet: every amount zero, at the precision of a count.
    static void StartNewWallet();
    // Tells the listeners of what changed in the module since they last heard. Once a frame.
    static void PublishChanges();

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
