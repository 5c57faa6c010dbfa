#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/ui_base.h"

namespace qv {

// One skin's card in the list.
class Skin_Item_UI final : public Component {
public:
    void First_Reload(int num);
    void Reload();
    void Touch();

private:
    Ref<Image> Cat_img, Shadow_img, backdrop;
    Ref<Node> Selected_obj, Locked_obj;
    Ref<Text> price;
    FIELDS(Cat_img, Shadow_img, backdrop, Selected_obj, Locked_obj, price, Touch)

    int num_ = 0;
};

// Every skin, and the sum of the owned ones' bonuses.
class PopupSkin final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupSkin";

    void OnShowBefore() override;
    void ReloadAll();

private:
    void onCreate() override;
    void onEnable() override;

    std::vector<Ref<Skin_Item_UI>> _items;
    Ref<Text> _damageAccumTxt, _speedAccumTxt, _moneyAccumTxt;
    FIELDS_WITH(CommonUIBase, _items, _damageAccumTxt, _speedAccumTxt, _moneyAccumTxt)
};

} // namespace qv
