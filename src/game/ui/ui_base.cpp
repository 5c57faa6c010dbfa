/*
 * Takes a UI through opening and closing. Show fills it in OnShowBefore, then runs the popup
 * transition or, without one, the tween from showAnimation, and ends in OnShowAfter. Hide takes
 * the same fork and ends in OnHideAfter, which deactivates the node. The list of wired buttons is
 * shared by ResetState and both stages of Show, so that a button gets its click sound once.
 */
#include "game/ui/ui_base.h"

#include "game/sound/sound_manager.h"
#include "game/ui/hud_top.h"
#include "game/ui/ui_popup_transition.h"
#include "game/ui/ui_system.h"

namespace qv {
namespace {

void showCurrencies(UIBase::ShowFlag flags) {
    if (auto* hud = UISystem::exists() ? ui().GetUI<HudTop>() : nullptr) hud->SetHUDCurrency(flags);
}

Step resetBarWhenNothingHasFocus() {
    // By the end of the frame, a UI opened in the same frame as the close can have taken the
    // focus, and the bar is then left as that UI set it.
    co_await endOfFrame();
    if (!ui().GetLastOpenedUI()) showCurrencies(HudTop::DefaultFlags);
}

} // namespace

bool UIBase::UseDefaultPopupTransition() const {
    return useDefaultPopupTransition && uiType == UIBaseType::Popup;
}

void UIBase::onCreate() {
    ResetState();
}

void UIBase::ResetState() {
    popupTransition = node().get<UIPopupTransition>();
    if (!popupTransition && UseDefaultPopupTransition()) popupTransition = &node().add<UIPopupTransition>();
    if (popupTransition) popupTransition->ConfigureDefault(node(), closeBtn);
    if (!closeBtn) return;
    // Clearing also drops the click sound, so the button leaves the wired list too and the next
    // Show gives it the sound again.
    closeBtn->clicked.clear();
    std::erase(_sfxWiredButtons, closeBtn.get());
    closeClick_ = closeBtn->clicked.subscribe([this] { Hide(); });
}

void UIBase::Show() {
    wireButtonSounds();
    if (uiType == UIBaseType::Popup) Sound_manager::PlaySfx(SfxType::Pop);
    setCloseClickable(false);
    if (!usesTransition()) {
        OnShowBefore();
        // Without a transition the button works as soon as the UI is filled, while the tween may
        // still be running.
        setCloseClickable(true);
        if (node().activeInHierarchy()) play(showAnimation(), [this] { OnShowAfter(); });
        return;
    }
    // The popup comes in even when filling it failed, or it could never be closed.
    std::exception_ptr failure;
    try {
        OnShowBefore();
    } catch (...) {
        failure = std::current_exception();
    }
    popupTransition->PlayShow([this] {
        OnShowAfter();
        setCloseClickable(true);
    });
    if (failure) std::rethrow_exception(failure);
}

void UIBase::OnShowBefore() {
    OnUIGainFocus();
    for (Node* child : node().children()) child->setActive(true);
    runOnce(OnUIShowBefore);
}

void UIBase::OnShowAfter() {
    // Runs a second time for buttons created since Show began, such as those of a list filled in
    // OnShowBefore.
    wireButtonSounds();
    runOnce(OnUIShowAfter);
}

void UIBase::Hide() {
    runOnce(NextAction);
    runOnce(OnUIHide);
    OnHideBefore();
    setCloseClickable(false);
    if (usesTransition())
        popupTransition->PlayHide([this] { OnHideAfter(); });
    else
        play(node().activeInHierarchy() ? hideAnimation() : Tween(), [this] { OnHideAfter(); });
}

void UIBase::OnHideAfter() {
    node().setActive(false);
    runOnce(OnUIHideAfter);
}

void UIBase::PlayButtonSfx() {
    Sound_manager::PlaySfx(SfxType::Button);
}

void UIBase::onDisable() {
    if (popupTransition) popupTransition->StopAndRestore();
    animation_.kill();
}

bool UIBase::usesTransition() const {
    return popupTransition && popupTransition->live();
}

void UIBase::play(Tween animation, Callback finished) {
    // The new tween is stored before the old one is killed, so one animation at most is held per
    // UI. An inactive tween finishes at once, within this call.
    std::exchange(animation_, animation).kill();
    if (animation.active())
        animation.unscaled().onComplete(std::move(finished));
    else
        finished();
}

void UIBase::setCloseClickable(bool clickable) {
    if (closeBtn) closeBtn->setInteractable(clickable);
}

void UIBase::wireButtonSounds() {
    std::erase(_sfxWiredButtons, nullptr);
    for (Button* button : node().allInChildren<Button>()) {
        if (std::ranges::find(_sfxWiredButtons, button, &Ref<Button>::get) != _sfxWiredButtons.end())
            continue;
        _sfxWiredButtons.emplace_back(button);
        button->clicked.subscribe(PlayButtonSfx).detach();
    }
}

void CommonUIBase::OnUIGainFocus() {
    if (UpdateCurrency)
        showCurrencies(CurrencyToShow == ShowFlag::None ? HudTop::DefaultFlags : CurrencyToShow);
}

void CommonUIBase::OnHideAfter() {
    UIBase::OnHideAfter();
    if (UISystem::exists()) ui().start(resetBarWhenNothingHasFocus());
}

} // namespace qv
