#pragma once

#include "base/vexnum.h"
#include "engine/scene/component.h"

namespace qv {

class Bounce;
class Button;
class Text;

// Widened, since an int converts at five digits and a count must stay exact.
inline Vexnum exactCount(int count) {
    return {count, std::numeric_limits<int>::digits10 + 1};
}

// Labels that follow the money and the gems.
class Currency final : public Component {
    void onEnable() override;

    Ref<Text> Money_txt, Dia_txt;
    FIELDS(Money_txt, Dia_txt)
};

class Currency_PetCoin final : public Component {
    void onEnable() override;

    Ref<Bounce> bounce;
    Ref<Text> PetCoin_txt;
    FIELDS(bounce, PetCoin_txt)
};

// A price that changes colour while it cannot be paid.
class Purchase_Btn final : public Component {
public:
    enum class Currency_type { Money, Dia, PetCoin };

    Currency_type type = Currency_type::Money;
    Vexnum price;
    Ref<Button> button;
    Ref<Text> Price_txt;
    Color Disable_color = Color::rgb(0xff4f6d);
    FIELDS(type, price, button, Price_txt, Disable_color)

    // Both write the currency's icon into the label.
    void Reload_Money(const Vexnum& amount);
    // The price is in gems.
    void Reload_Ruby(int amount);
    void Price_reload();

private:
    void onEnable() override;
    Vexnum balance() const;
};

ENUM_NAMES(Purchase_Btn::Currency_type, Money, Dia, PetCoin)

} // namespace qv
