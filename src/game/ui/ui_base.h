#pragma once

#include "engine/motion/tween.h"
#include "engine/ui/button.h"

namespace qv {

class UIPopupTransition;

enum class UIBaseType { Page = 1, Popup = 2, NavBottom = 6, HudTop = 7, Background = 9 };
ENUM_NAMES(UIBaseType, Page, Popup, NavBottom, HudTop, Background)

// The back key never hides a UI that derives from this.
struct IBackBlocked {
    virtual ~IBackBlocked() = default;
};

struct ILocalizeRefresh {
    virtual ~ILocalizeRefresh() = default;
    virtual void RefreshText() = 0;
};

// A page, popup or HUD: the component on the root of its layout. A class names that layout with
//
//     static constexpr std::string_view UIPath = "UI/Popup/PopupGun";
//
// An override of any hook, onCreate and onDisable included, calls the base's.
class UIBase : public Component {
public:
    enum class ShowFlag { None = 0, IGNORE = 1, Money = 2, Dia = 4, Ruby = 8, PetCoin = 16, Setting = 32 };

    UIBaseType uiType = UIBaseType::Page;
    Ref<Button> closeBtn;
    // Enters the focus history, where it drives the currency bar and answers the back key.
    bool UpdateCurrency = true;
    ShowFlag CurrencyToShow = ShowFlag::None;
    bool useDefaultPopupTransition = true;
    FIELDS(uiType, closeBtn, UpdateCurrency, CurrencyToShow, useDefaultPopupTransition, Hide)

    // One-shot. The UI system owns OnUIShowBefore and OnUIHideAfter.
    Callback NextAction, OnUIHide, OnUIHideAfter, OnUIShowBefore, OnUIShowAfter;

    virtual bool UseDefaultPopupTransition() const;
    virtual void ResetState();
    virtual void Show();
    virtual void OnShowBefore();
    virtual void OnShowAfter();
    virtual void OnUIGainFocus() {}
    virtual void OnUILoseFocus() {}
    virtual void Hide();
    virtual void OnHideBefore() {}
    virtual void OnHideAfter();

    static void PlayButtonSfx();

protected:
    void onCreate() override;
    void onDisable() override;

    // For a UI without the popup transition. OnShowAfter and OnHideAfter wait for the tween, which is put
    // on unscaled time; an empty one is no animation.
    virtual Tween showAnimation() { return {}; }
    virtual Tween hideAnimation() { return {}; }

private:
    bool usesTransition() const;
    void play(Tween animation, Callback finished);
    void setCloseClickable(bool clickable);
    void wireButtonSounds();

    Ref<UIPopupTransition> popupTransition;
    Tween animation_;
    Subscription closeClick_;
    std::vector<Ref<Button>> _sfxWiredButtons;
};

ENUM_NAMES(UIBase::ShowFlag, None, IGNORE, Money, Dia, Ruby, PetCoin, Setting)

constexpr UIBase::ShowFlag operator|(UIBase::ShowFlag a, UIBase::ShowFlag b) {
    return static_cast<UIBase::ShowFlag>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool hasFlag(UIBase::ShowFlag flags, UIBase::ShowFlag flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

// Also chooses the slots of the currency bar while it has the focus.
class CommonUIBase : public UIBase {
public:
    void OnUIGainFocus() override;
    void OnHideAfter() override;
};

} // namespace qv
