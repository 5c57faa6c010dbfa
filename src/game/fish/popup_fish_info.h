#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class Text;

class PopupFishInfo final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupFishInfo";

    using CommonUIBase::Show;
    // Both do nothing for an unknown grade.
    static void Show(int grade);
    void Reload(int grade);

private:
    Ref<Text> Damage_txt, CriPer_txt, CriVal_txt;
    FIELDS_WITH(CommonUIBase, Damage_txt, CriPer_txt, CriVal_txt)
};

} // namespace qv
