/*
 * Labels and a price button that subscribe to the currency streams when enabled and rewrite
 * themselves as values arrive. The button stores a price with its currency type, and
 * Price_reload() compares that price with the matching balance to choose the label's colour.
 */
#include "game/ui/wallet_labels.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/ui/bounce.h"

namespace qv {

REGISTER_COMPONENT(Currency)
REGISTER_COMPONENT(Currency_PetCoin)
REGISTER_COMPONENT(Purchase_Btn)

namespace {

void write(Text* label, std::string_view text) {
    if (label) label->setText(text);
}

} // namespace

void Currency::onEnable() {
    whileEnabled(CurrencySystem::MoneyRx.subscribe(
        [this](const Vexnum& money) { write(Money_txt, money.Vexnum_change()); }));
    whileEnabled(CurrencySystem::DiaRx.subscribe([this](int gems) { write(Dia_txt, std::to_string(gems)); }));
}

void Currency_PetCoin::onEnable() {
    // The flag starts false at each enable, so the first value is written without a bounce: 50 and
    // then 60 bounces once, at 60.
    whileEnabled(CurrencySystem::PetCoinRx.subscribe([this, changed = false](int coins) mutable {
        write(PetCoin_txt, std::to_string(coins));
        if (changed && bounce) bounce->Bounce_Start();
        changed = true;
    }));
}

void Purchase_Btn::Reload_Money(const Vexnum& amount) {
    // Type and price must be set before Price_reload(), which picks the balance by type.
    type = Currency_type::Money;
    price = amount;
    write(Price_txt, "<sprite=icon_money>" + amount.Vexnum_change());
    Price_reload();
}

void Purchase_Btn::Reload_Ruby(int amount) {
    type = Currency_type::Dia;
    price = exactCount(amount);
    write(Price_txt, "<sprite=icon_dia>" + std::to_string(amount));
    Price_reload();
}

void Purchase_Btn::Price_reload() {
    // A balance equal to the price is enough. Before the game manager exists the colour stays as
    // it was.
    if (Gamemanager::instance && Price_txt) Price_txt->color = balance() >= price ? Color() : Disable_color;
}

// All three, since the type may change while it is shown.
void Purchase_Btn::onEnable() {
    // Generic because the streams carry different types; the value is ignored and balance() reads
    // the current one.
    const auto reload = [this](const auto&) { Price_reload(); };
    whileEnabled(CurrencySystem::MoneyRx.subscribe(reload));
    whileEnabled(CurrencySystem::DiaRx.subscribe(reload));
    whileEnabled(CurrencySystem::PetCoinRx.subscribe(reload));
}

Vexnum Purchase_Btn::balance() const {
    if (type == Currency_type::Money) return CurrencySystem::Money();
    return exactCount(type == Currency_type::Dia ? CurrencySystem::Dia() : CurrencySystem::PetCoin());
}

} // namespace qv
