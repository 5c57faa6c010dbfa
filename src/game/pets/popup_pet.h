#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class Pet_Item_List;

// The pet screen: the equip slots, the merge grid and the two draws.
class PopupPet final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupPet";

    void OnShowBefore() override;
    void OnClick_DrawNormal();
    void OnClick_DrawDia();
    void OnClick_DrawInfo();
    void OnClick_GunCollection();

private:
    Ref<Pet_Item_List> _itemList;
    FIELDS_WITH(CommonUIBase, _itemList, OnClick_DrawNormal, OnClick_DrawDia, OnClick_DrawInfo,
                OnClick_GunCollection)
};

class PopupPetDrawInfo final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupPetDrawInfo";
};

} // namespace qv
