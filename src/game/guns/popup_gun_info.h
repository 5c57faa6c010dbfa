/*
 * Declares the popup with one gun's details, which is opened by gun number through the static
 * Show.
 */
#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class Text;

class PopupGunInfo final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupGunInfo";

    using CommonUIBase::Show;
    // Does nothing for an unknown gun.
    static void Show(int num);
    // Needs a number that is in the gun list.
    void Reload(int gunNum);

private:
    Ref<Text> Explain_txt, Damage_txt, Speed_txt;
    FIELDS_WITH(CommonUIBase, Explain_txt, Damage_txt, Speed_txt)
};

} // namespace qv
