/*
 * Puts the side-run result panels on their own sorting layer and passes their button clicks on to
 * the system that handles them. No handler keeps state: each looks up its target at the click, and
 * a click whose manager or ad system is missing does nothing. The boss and monster bonus buttons
 * request a rewarded ad directly, while the speed run and the mine leave that decision to their
 * managers.
 */
#include "game/modes/page_mode_overlays.h"

#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/ads/ad_type.h"
#include "game/ads/admob.h"
#include "game/boot/game_root.h"
#include "game/modes/boss_manager.h"
#include "game/modes/game_mode_system.h"
#include "game/modes/mine_manager.h"
#include "game/modes/monster_manager.h"
#include "game/modes/speed_run_manager.h"
#include "game/shop/shop_widgets.h"
#include "game/ui/ui_order.h"
#include "game/ui/ui_system.h"

namespace qv {

REGISTER_COMPONENT(PageModeOverlays)

// Over the page of any mode and the white of a burst, under the currency bar and the popups.
void PageModeOverlays::onCreate() {
    CommonUIBase::onCreate();
    // Panels may be unset; a panel that already has a Canvas keeps it and just gets the new order.
    for (Node* panel : {BossWin.get(), BossFail.get(), SpeedRunWin.get(), SpeedRunFail.get(), MineEnd.get(),
                        MonsterEnd.get(), MonsterFail.get()})
        if (panel) panel->getOrAdd<Canvas>().sortAt(UIOrder::SideRunResult);
}

PageModeOverlays* PageModeOverlays::Get() {
    // Both checks come before ui() is called, and callers have to handle the null.
    return GameRoot::GetInstance() && UISystem::exists() ? ui().GetUI<PageModeOverlays>() : nullptr;
}

void PageModeOverlays::SetVisibleByAlpha(Node* target, bool visible) {
    if (!target) return;
    CanvasGroup& group = target->getOrAdd<CanvasGroup>();
    group.alpha = visible ? 1 : 0;
    // Alpha changes the look alone, so both touch flags follow it; otherwise an unseen panel could
    // still take presses.
    group.blocksTouch = group.interactable = visible;
}

void PageModeOverlays::SetRemoveAdsBanner(Node* resultPanel, bool visible) {
    if (!resultPanel) return;
    // A panel without a banner is left as it is.
    if (auto* banner = resultPanel->findInChildren<RemoveAds_Purchase_BannerReward>())
        SetVisibleByAlpha(&banner->node(), visible);
}

void PageModeOverlays::OnClick_BossExit() {
    if (Boss_manager* boss = Boss_manager::instance()) boss->Game_Exit();
}

void PageModeOverlays::OnClick_MonsterExit() {
    if (Monster_manager* monster = Monster_manager::instance()) monster->Game_Exit();
}

void PageModeOverlays::OnClick_ShowRewardAd(int adType) {
    if (Admob* ads = Admob::instance) ads->ShowRewardAd(adType);
}

void PageModeOverlays::OnClick_BossBonus() {
    OnClick_ShowRewardAd(static_cast<int>(AD_Type::Boss_Bonus));
}

} // namespace qv

namespace qv {

void PageModeOverlays::OnClick_MonsterBonus() {
    OnClick_ShowRewardAd(static_cast<int>(AD_Type::Monster_Bonus));
}

} // namespace qv

namespace qv {

void PageModeOverlays::OnClick_SpeedRunExit() {
    if (SpeedRun_manager* challenge = SpeedRun_manager::instance()) challenge->Game_Exit();
}

void PageModeOverlays::OnClick_SpeedRunBonus() {
    if (SpeedRun_manager* challenge = SpeedRun_manager::instance()) challenge->OnClick_Bonus();
}

} // namespace qv

namespace qv {

void PageModeOverlays::OnClick_MineExit() {
    // Unlike the other exits, this one goes through GameModeSystem and needs no manager instance.
    GameModeSystem::ExitToMain();
}

void PageModeOverlays::OnClick_MineBonus() {
    if (Mine_manager* mine = Mine_manager::instance()) mine->OnClick_Bonus();
}

} // namespace qv
