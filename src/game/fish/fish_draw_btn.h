#pragma once

#include "engine/scene/component.h"

namespace qv {

class ProgressBar;
class Text;

// The gem price of a draw, with a bar that shows how much of it the player has.
class Fish_Draw_Btn final : public Component {
public:
    int Price = 100;

    void Price_Reload();

private:
    void onEnable() override;

    Ref<ProgressBar> Fill;
    Ref<Text> Price_txt;
    Color Disable_Color;
    FIELDS(Price, Fill, Price_txt, Disable_Color)
};

} // namespace qv
