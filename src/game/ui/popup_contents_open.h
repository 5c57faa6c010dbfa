#pragma once

#include "engine/ui/image.h"
#include "game/ui/ui_base.h"

namespace qv {

class Text;

// Presents a newly opened content, then flies its icon onto its lobby button.
class PopupContentsOpen final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupContentsOpen";

    // onFinish runs once the popup has hidden, whatever hid it. Without a target the icon does not fly.
    void Set(Sprite icon, Node* target, std::string_view label, Callback onFinish);
    void OnClick_Skip() { presentation_.complete(); }

    bool UseDefaultPopupTransition() const override { return false; }
    void OnHideAfter() override;

private:
    void present();
    Vec2 scaleOfTarget() const;
    void punchTarget();

    Ref<Image> dim, contentsIcon;
    Ref<Text> titleTxt;
    // The title and its trimmings, which stay behind and fade when the icon leaves.
    Ref<CanvasGroup> titleGroup;
    float popDuration = 0.2f, popOvershoot = 1.18f, holdDuration = 0.3f, flyDuration = 0.35f;
    float arrivePunch = 1.25f, arrivePunchDuration = 0.22f, centerIconSize = 300;
    FIELDS_WITH(CommonUIBase, dim, contentsIcon, titleTxt, titleGroup, popDuration, popOvershoot,
                holdDuration, flyDuration, arrivePunch, arrivePunchDuration, centerIconSize, OnClick_Skip)

    Callback onFinish_;
    Ref<Node> target_;
    Tween presentation_, punch_;
    std::optional<float> dimAlpha_;
};

} // namespace qv
