/*
 * Redraws the price and the gem bar whenever the gem count changes while the button is enabled.
 */
#include "game/fish/fish_draw_btn.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/currency_system.h"

namespace qv {

REGISTER_COMPONENT(Fish_Draw_Btn)

void Fish_Draw_Btn::onEnable() {
    whileEnabled(CurrencySystem::DiaRx.subscribe([this](int) { Price_Reload(); }));
}

void Fish_Draw_Btn::Price_Reload() {
    const int gems = CurrencySystem::Dia();
    // A price of 0 shows a full bar and avoids the division.
    Fill->setFraction(Price > 0 ? static_cast<float>(gems) / static_cast<float>(Price) : 1);
    Price_txt->setText(std::to_string(Price));
    Price_txt->color = gems < Price ? Disable_Color : Color{};
}

} // namespace qv
