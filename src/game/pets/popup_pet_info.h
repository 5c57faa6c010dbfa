/*
 * Declares the pet details popup, whose Reload writes through both text references unchecked, so
 * both must be bound before it runs.
 */
#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class Text;

class PopupPetInfo final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupPetInfo";

    using CommonUIBase::Show;
    static void Show(int num);
    void Reload(int petNum);

private:
    Ref<Text> Money_txt, Skip_txt;
    FIELDS_WITH(CommonUIBase, Money_txt, Skip_txt)
};

} // namespace qv
