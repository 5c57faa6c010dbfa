/*
 * Shows and hides a loading cover by switching its node, and keeps it registered for text
 * refreshes while it exists. PageLoading's static calls go through the game root and do nothing
 * without one.
 */
#include "game/ui/page_loading.h"

#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/ui/ui_system.h"

namespace qv {

REGISTER_COMPONENT(PageLoading)

void Loading::Show(bool worldTranslate) {
    node().setActive(true);
    setActive(FullScreen, worldTranslate);
    if (!worldTranslate) setActive(Spinner, true);
    // Set on each showing, so the cover starts opaque whatever its alpha was.
    if (group) group->alpha = 1;
    SetProgressText({});
}

void Loading::Hide(bool, Callback action) {
    HideCallback = std::move(action);
    node().setActive(false);
}

void Loading::SetProgressText(std::string_view text) {
    if (TipText) TipText->setText(text);
    // An empty text hides the label, which is how Show starts without a tip.
    setActive(TipText, !text.empty());
}

void Loading::RefreshText() {
    for (LocalizeString* label : refreshStringList)
        if (label) label->RefreshText();
}

void Loading::OnHideAfter() {
    node().setActive(false);
    if (HideCallback) HideCallback();
}

void Loading::onCreate() {
    UIBase::onCreate();
    if (UISystem::exists()) ui().AddLocalizeRefresh(this);
}

void Loading::onDestroy() {
    // Otherwise a later refresh would reach a destroyed cover.
    if (UISystem::exists()) ui().RemoveLocalizeRefresh(this);
}

void PageLoading::ShowGlobal() {
    if (GameRoot* root = GameRoot::GetInstance()) root->ShowInGameLoading();
}

void PageLoading::HideGlobal() {
    if (GameRoot* root = GameRoot::GetInstance()) root->HideInGameLoading();
}

} // namespace qv
