#pragma once

#include "engine/ui/image.h"
#include "game/ui/ui_base.h"

namespace qv {

class Text;

// Presents a newly opened content, then flies its icon onto its lobby button.
class PopupContentsOpen final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupContentsOpen";

    struct Unlocked {
        Sprite icon;
        Ref<Node> target;
        std::string label;
    };

    // onFinish runs once the popup has hidden, whatever hid it. Without a target the icon does not fly.
    void Set(Sprite icon, Node* target, std::string_view label, Callback onFinish);
    // Several contents that opened together: their icons side by side, each flying to its own button.
    void SetMany(std::vector<Unlocked> unlocked, Callback onFinish);
    void OnClick_Skip() { presentation_.complete(); }

    bool UseDefaultPopupTransition() const override { return false; }
    void OnHideAfter() override;

private:
    void present();
    Image& iconAt(size_t index);
    Vec2 scaleOfTarget(const Image& icon, const Node& target) const;
    void punchTargets();

    Ref<Image> dim, contentsIcon;
    Ref<Text> titleTxt;
    // The title and its trimmings, which stay behind and fade when the icon leaves.
    Ref<CanvasGroup> titleGroup;
    float popDuration = 0.2f, popOvershoot = 1.18f, holdDuration = 0.3f, flyDuration = 0.35f;
    float arrivePunch = 1.25f, arrivePunchDuration = 0.22f, centerIconSize = 300;
    // Side by side, the icons share this width and keep this gap between them.
    float rowWidth = 900, rowGap = 40;
    FIELDS_WITH(CommonUIBase, dim, contentsIcon, titleTxt, titleGroup, popDuration, popOvershoot,
                holdDuration, flyDuration, arrivePunch, arrivePunchDuration, centerIconSize, rowWidth, rowGap,
                OnClick_Skip)

    Callback onFinish_;
    std::vector<Unlocked> unlocked_;
    // The first is contentsIcon; the rest are made as a presentation needs them.
    std::vector<Ref<Image>> icons_;
    std::vector<Tween> punches_;
    Tween presentation_;
    std::optional<float> dimAlpha_;
};

} // namespace qv
