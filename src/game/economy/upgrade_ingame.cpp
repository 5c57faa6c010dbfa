/*
 * Shows one upgrade and gives the feedback when it is bought. Reload redraws the level part only
 * when the level differs from _cachedLv, then compares the wallet with the price. The fill bar
 * works in two stages: RecalcFill sets a target at limited intervals, and onUpdate moves the bar
 * towards it each frame.
 */
#include "game/economy/upgrade_ingame.h"

#include "game/economy/currency_system.h"
#include "game/economy/percent_text.h"
#include "game/sound/sound_manager.h"
#include "game/squad/unit_manager.h"

namespace qv {
namespace {

// One frame of a critically damped spring.
float smoothDamp(float from, float to, float& velocity, float smoothTime, float delta) {
    // This is the closed-form solution, not a step-by-step estimate, so a long frame doesn't make
    // it unstable. From 0 to 1 at rest, with smoothTime and delta both 0.15, decay is about 0.135
    // and the result about 0.59.
    const float omega = 2 / smoothTime, decay = std::exp(-omega * delta);
    const float offset = from - to, push = (velocity + omega * offset) * delta;
    velocity = (velocity - omega * push) * decay;
    return to + (offset + push) * decay;
}

void Restart(Node* animation) {
    // Switching off first makes an object that is still active go through activation again.
    setActive(animation, false);
    setActive(animation, true);
}

bool isShown(const Node* node) {
    return node && node->activeSelf();
}

} // namespace

REGISTER_COMPONENT(Upgrade_Ingame)

void Upgrade_Ingame::onCreate() {
    UpgradeButton::onCreate();
    _targetFill = Fill->fraction();
}

void Upgrade_Ingame::onEnable() {
    _cachedLv.reset();
    whileEnabled(UpgradeSystem::OnUpgraded().subscribe([this](int num) { OnUpgraded(num); }));
}

void Upgrade_Ingame::Reload() {
    if (const int lv = UpgradeSystem::Lv_return(type); lv != _cachedLv) Reload_Level(lv);
    Reload_Money();
}

void Upgrade_Ingame::showValue() {
    const Vexnum value = type == Upgrade_type::Power   ? UpgradeSystem::Power_return()
                         : type == Upgrade_type::Money ? UpgradeSystem::Money_return()
                                                       : Vexnum(UpgradeSystem::AtkSpeed_return());
    const PercentText text = percentText(value);
    Value_txt->setText(text.number);
    if (Sign_txt) {
        Sign_txt->node().setActive(!text.sign.empty());
        Sign_txt->setText(text.sign);
    }
}

void Upgrade_Ingame::Reload_Level(int lv) {
    _cachedLv = lv;
    is_MaxLv = UpgradeSystem::is_MaxLv(type);
    showValue();
    Lv_txt->setText(fmt::format("Lv.{}", lv));
    if (is_MaxLv) {
        Price_txt->setText("Max");
        Price_txt->color = {};
        SetUpgradeAble(false);
        SetFill(0, true);
    } else {
        Price = UpgradeSystem::Price_return(type);
        Price_txt->setText(Price.Vexnum_change());
    }
    // The price may have changed, so the old answer is dropped and Reload_Money applies the
    // affordable or unaffordable look afresh.
    _ableState.reset();
    _fillPending = false;
}

void Upgrade_Ingame::Reload_Money() {
    if (is_MaxLv) return;
    const bool able = CurrencySystem::Money() >= Price;
    if (able != _ableState) {
        _ableState = able;
        SetUpgradeAble(able);
        Price_txt->color = able ? Color() : Color_Disable;
        if (able) SetFill(1, false);
        // A time in the past lets RecalcFill run at once instead of waiting out the interval.
        _lastFillTime = -1;
    }
    // If the interval isn't over yet, the flag stays set and onUpdate finishes the job, so the
    // last change in money isn't lost.
    _fillPending = !able;
    RecalcFill();
}

// Money changes every frame, and the bar needs no big-number division that often.
void Upgrade_Ingame::RecalcFill() {
    if (!_fillPending || Time::unscaledTime() - _lastFillTime < FillUpdateInterval) return;
    _lastFillTime = Time::unscaledTime();
    _fillPending = false;
    SetFill(Price.isZero() ? 1 : static_cast<float>(CurrencySystem::Money() / Price), false);
}

void Upgrade_Ingame::SetFill(float value, bool immediate) {
    _targetFill = clamp01(value);
    // Normally only the target changes here. The first value jumps straight into place, and so
    // does every value when fillSmoothTime is 0, which would otherwise be a divisor in smoothDamp.
    if (!immediate && _fillInitialized && fillSmoothTime > 0) return;
    Fill->setFraction(_targetFill);
    _fillVel = 0;
    _fillInitialized = true;
}

void Upgrade_Ingame::onUpdate() {
    RecalcFill();
    if (Fill->fraction() == _targetFill) return;
    Fill->setFraction(
        smoothDamp(Fill->fraction(), _targetFill, _fillVel, fillSmoothTime, Time::unscaledDelta()));
    if (std::abs(Fill->fraction() - _targetFill) < 0.001f) SetFill(_targetFill, true);
}

void Upgrade_Ingame::SetUpgradeAble(bool able) {
    setActive(UpgradeAble_obj, able);
    for (Node* object : hideOnUpgradeAble) setActive(object, !able);
}

void Upgrade_Ingame::OnUpgraded(int num) {
    // This also ignores the -1 that is raised when all levels are replaced.
    if (num != static_cast<int>(type)) return;
    if (!Unit_manager::is_Shoot_Mute) Sound_manager::PlaySfx(SfxType::Upgrade);

    const bool held = bounceIfHeld();
    const bool quiet = held && !heavyHitWhileHold;
    const bool recent = Time::unscaledTime() - _lastUpgradeAnimTime < upgradeAnimMinInterval;
    // Fast purchases share one animation. Within upgradeAnimMinInterval a quiet hold is skipped,
    // and so is a heavy hit whose objects are still showing. The sound and the hold bounce above
    // have already played by then.
    if (recent && (quiet || isShown(Upgrade_Anim_obj) || isShown(Upgrade_Press_obj))) return;
    _lastUpgradeAnimTime = Time::unscaledTime();
    if (!quiet) {
        Restart(Upgrade_Anim_obj);
        Restart(Upgrade_Press_obj);
    }
    if (Upgrade_Ripple) Upgrade_Ripple->Play();
    if (!held) AddPunch();
}

} // namespace qv
