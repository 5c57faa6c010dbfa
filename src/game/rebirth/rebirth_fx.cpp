/*
 * Carries a rebirth from the button to the flying rubies. Switching the node on is what starts it:
 * enabling pauses the battle and runs the ceremony, after which the rebirth is performed and the
 * node switched off again. Disabling therefore serves both a finished run and an interrupted one,
 * and the pause flag tells them apart. An ad boost goes through the rewarded ad first and comes
 * back by its own entry.
 */
#include "game/rebirth/rebirth_fx.h"

#include "game/ads/admob.h"
#include "game/ads/interstitial_system.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/economy/reward_system.h"
#include "game/lobby/lobby_red_dot.h"
#include "game/progress/contents_open_system.h"
#include "game/progress/tutorial_system.h"
#include "game/rebirth/popup_rebirth.h"
#include "game/rebirth/rebirth_ceremony.h"
#include "game/sound/sound_manager.h"
#include "game/tables/localize.h"
#include "game/ui/hud_top.h"
#include "game/ui/popup_toast.h"

namespace qv {
namespace {

constexpr float defaultRollDelay = 0.8f;

void flyRubies(Rebirth_Panel_UI& panel, const Vexnum& rubies) {
    const HudTop* hud = RewardSystem::GetHud();
    GameRoot::Instance().rewardSystem().ShowRewardEffectFromCenter(
        {RewardType::Ruby, rubies}, RewardSystem::RectCenter(&panel.RubyIconAnchor()));
    panel.ReleaseRubyText(hud ? hud->RollDelayOnEffect() : defaultRollDelay);
}

} // namespace

REGISTER_COMPONENT(Rebirth_FX)

bool Rebirth_FX::IsPlaying() {
    const Rebirth_FX* scene = Scene::single<Rebirth_FX>();
    return scene && scene->playing_;
}

bool Rebirth_FX::passGate() {
    if (RebirthSystem::RewardStageReached()) return true;
    PopupToast::Alert(
        localize("Rebirth_Warning", ContentsOpenSystem::GetOpenDisplayName(ContentsOpenType::Rebirth)));
    return false;
}

void Rebirth_FX::Rebirth_Start() {
    if (!passGate()) return;
    const RebirthSystem& rebirth = GameRoot::Instance().rebirthSystem();
    // A bought boost sets the second flag and needs no ad, so it starts at once like a plain
    // rebirth.
    if (!rebirth.is_UpgradeRebirth || rebirth.is_UpgradeRebirth_IAP)
        Start_Internal();
    else if (Admob::instance)
        Admob::instance->ShowRewardAd(AD_Type::Upgrade_Rebirth);
}

void Rebirth_FX::Start_Internal() {
    node().setActive(true);
}

void Rebirth_FX::onEnable() {
    playing_ = true;
    // Remembers whether the battle was running, so that an interrupted ceremony doesn't start one
    // that was already stopped.
    pausedBattle_ = std::exchange(Gamemanager::is_gaming, false);
    Sound_manager::PlaySfx(SfxType::Rebirth);
    TutorialSystem::SetGuidePaused(true);
    start(play());
}

void Rebirth_FX::onDisable() {
    playing_ = false;
    // Cut short, so no new round has restarted the battle.
    if (std::exchange(pausedBattle_, false)) Gamemanager::is_gaming = true;
    TutorialSystem::SetGuidePaused(false);
    LobbyRedDot::ReloadAll();
    // If a parent was switched off, this node's own flag would still be on, and the next showing
    // would start another rebirth.
    node().setActive(false);
}

Step Rebirth_FX::play() {
    const Vexnum rubies = GameRoot::Instance().rebirthSystem().pendingReward();
    co_await node().require<RebirthCeremony>().play(rubies);
    Rebirth();
}

void Rebirth_FX::Rebirth() {
    RebirthSystem& rebirth = GameRoot::Instance().rebirthSystem();
    const Ref<Rebirth_Panel_UI> panel = &node().findInParents<PopupRebirth>()->Panel();
    // Held before the rubies are paid, since a panel reload would otherwise show the new total
    // before they fly.
    panel->HoldRubyText();
    // Read before the rebirth, so a change to the flag during it can't affect the choice of ad
    // below.
    const bool boosted = rebirth.is_UpgradeRebirth;
    const Vexnum rubies = rebirth.Rebirth();
    // Must come before the node is switched off, or disabling would set the battle running itself.
    pausedBattle_ = false;
    setActive(Rebirth_Panel_obj, false);
    node().setActive(false);

    const Callback fly = [panel, rubies] {
        // The callback may run after an ad, when the panel may be gone, so it holds a reference
        // and checks it.
        if (panel) flyRubies(*panel, rubies);
    };
    boosted ? fly() : InterstitialSystem::Show(InterstitialSystem::InterPlace::Rebirth, fly);
}

} // namespace qv
