/*
 * Shows one ruby upgrade's value, level and price, and buys it on a click or while the button is
 * held. Both ways go through buy(), which leaves the rules to RebirthSystem::TryUpgrade() and
 * plays the effects on success. Reload() redraws the row whenever the rubies change.
 */
#include "game/rebirth/rebirth_upgrade_item.h"

#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/economy/percent_text.h"
#include "game/sound/sound_manager.h"
#include "game/tables/localize.h"
#include "game/ui/popup_toast.h"

namespace qv {
namespace {

// True at most once in an interval.
bool isDue(double& lastTime, float interval) {
    // Only a granted call moves lastTime. At an interval of 0.25, calls at 0, 0.1 and 0.3 seconds
    // give true, false, true.
    if (Time::unscaledTime() - lastTime < interval) return false;
    lastTime = Time::unscaledTime();
    return true;
}

} // namespace

REGISTER_COMPONENT(Rebirth_Upgrade_Item)

Rebirth_Upgrade_Item::Rebirth_Upgrade_Item() {
    punchAmount = 0.045f;
    punchDuration = 0.24f;
    punchOscillations = 2;
}

void Rebirth_Upgrade_Item::onEnable() {
    whileEnabled(CurrencySystem::RubyRx.subscribe([this](const Vexnum&) { Reload(); }));
}

void Rebirth_Upgrade_Item::Reload() {
    RebirthSystem* rebirth = RebirthSystem::Sys();
    if (!rebirth) return;
    // Kept for mayHold(), which therefore knows the maximum as of the last Reload().
    _isMaxLv = rebirth->IsMaxLv(_num);
    const bool affordable = rebirth->canAfford(_num);
    Value_txt->setText(_num == RebirthSystem::UnitNum ? fmt::format("+{}", RebirthSystem::UnitCount_return())
                                                      : bonusText(rebirth->GetValue(_num)));
    Lv_txt->setText(fmt::format("Lv.{}", std::min(rebirth->GetLv(_num), RebirthSystem::MaxLvOf(_num))));
    Price_txt->setText(_isMaxLv ? "Max" : rebirth->GetPrice(_num).Vexnum_change());
    // At the maximum canAfford() is false, yet "Max" keeps the normal colour.
    Price_txt->color = _isMaxLv || affordable ? Color() : Color_Disable;
    Upgrade_btn->setInteractable(affordable && !TutorialLocked);
}

void Rebirth_Upgrade_Item::Upgrade() {
    // A locked click is silent. The refusal sound is here and not in buy(), so held purchases end
    // without it.
    if (!TutorialLocked && !buy()) Sound_manager::PlaySfx(SfxType::Dont);
}

bool Rebirth_Upgrade_Item::buy() {
    using Result = RebirthSystem::UpgradeResult;
    const Result result = GameRoot::Instance().rebirthSystem().TryUpgrade(_num);
    if (result == Result::MaxLv) PopupToast::Alert(localize("Alarm_MaxLevel"));
    if (result != Result::Success) return false;
    Sound_manager::PlaySfx(SfxType::Upgrade);
    playSuccessEffect();
    return true;
}

void Rebirth_Upgrade_Item::playSuccessEffect() {
    // Called before the interval checks, so a held button can bounce on purchases whose ripple is
    // skipped.
    const bool held = bounceIfHeld();
    if (successParticle && isDue(_lastParticleTime, particleMinInterval))
        successParticle->emit(std::max(particleBurst, 1));
    if (!isDue(_lastEffectTime, effectMinInterval)) return;
    if (upgradeRipple) upgradeRipple->Play();
    if (!held) AddPunch();
}

void Rebirth_Upgrade_Item::SetTutorialLocked(bool locked) {
    // The flag changes before Reload() reads it, and setting the same state again does nothing.
    if (std::exchange(TutorialLocked, locked) == locked) return;
    if (locked) StopHold();
    Reload();
}

} // namespace qv
