/*
 * Declares the gun screen, whose draw price and button handlers are here, and the draw info popup,
 * which adds only its own path.
 */
#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class Text;

// The gun screen: the merge grid and the draw.
class PopupGun final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupGun";

    // In Dia. The same value is the balance needed and the amount taken.
    static constexpr int drawCost = 100;

    Button* DrawBtn() const { return _drawBtn; }

    void OnShowBefore() override;
    void OnClick_DrawNormal();
    void OnClick_DrawInfo();
    void OnClick_Collection();

private:
    void onDisable() override;

    Ref<Button> _drawBtn;
    Ref<Text> _unitCountTxt;
    // May be null, in which case Dia rewards keep their usual destination.
    Ref<Node> _diaEffectAnchor;
    FIELDS_WITH(CommonUIBase, _drawBtn, _unitCountTxt, _diaEffectAnchor, OnClick_DrawNormal, OnClick_DrawInfo,
                OnClick_Collection)
};

class PopupGunDrawInfo final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupGunDrawInfo";
};

} // namespace qv
