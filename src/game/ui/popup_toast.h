#pragma once

#include "engine/scene/geometry.h"
#include "game/ui/ui_base.h"

namespace qv {

class Text;

// Marks what a toast must leave readable: a popup's frame, a round's banner.
class ToastClearance final : public Component {
public:
    static std::vector<ToastClearance*> live;

private:
    void onEnable() override { live.push_back(this); }
    void onDisable() override { std::erase(live, this); }
    void onDestroy() override { std::erase(live, this); }
};

// The centre height for a toast that covers no obstacle: the preferred one when it is clear, else the clear
// place just above or below an obstacle that is nearest to it. With none clear, the bottom of the screen.
float clearToastHeight(const Rect& screen, Vec2 boxSize, float preferred, const std::vector<Rect>& obstacles);

// Stands a round's banner, each time it shows, at the height nearest its own where it covers least of its
// page's buttons and texts, within what the world shows of the screen. `above` is how far what it carries
// reaches over its top.
class BannerClearance final : public Component {
public:
    float above = 0;
    FIELDS(above)

private:
    void onEnable() override;

    std::optional<float> preferred_;
};

// A short message that hides itself, and moves off the popups and banners that it would cover.
class PopupToast final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupToast";

    // Replaces a message that is showing.
    static void Alert(std::string value);

    using CommonUIBase::Show;
    void Show(std::string_view message);
    bool UseDefaultPopupTransition() const override { return false; }

private:
    static inline std::string openingMessage_;
    void onLateUpdate() override;

    Ref<Text> desc;
    Ref<Node> boxRoot;
    float autoHideSeconds = 2;
    // Kept off the screen's top and bottom edges, where the currency bar and the home bar are.
    float topMargin = 170, bottomMargin = 60;
    FIELDS_WITH(CommonUIBase, desc, boxRoot, autoHideSeconds, topMargin, bottomMargin)

    float preferredHeight_ = 0;
    bool placed_ = false;

    StepHandle autoHideCor;
};

} // namespace qv
