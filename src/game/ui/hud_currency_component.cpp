/*
 * Keeps one amount on screen and animates its changes: a new amount becomes the target, and a
 * tween rolls the number from what is displayed to it. While the number is held, new amounts only
 * move the target, so the roll that ends the hold covers all of them at once.
 */
#include "game/ui/hud_currency_component.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qv {

REGISTER_COMPONENT(HudCurrencyComponent)

void HudCurrencyComponent::Init(Formatter format, Callback onPlusClick) {
    formatter = std::move(format);
    if (!plusButton || !onPlusClick) return;
    // Clearing first makes a repeated Init replace the click handler instead of adding a second
    // one.
    plusButton->clicked.clear();
    plusClick_ = plusButton->clicked.subscribe(std::move(onPlusClick));
}

Sprite HudCurrencyComponent::IconSprite() const {
    return icon ? icon->sprite : Sprite();
}

void HudCurrencyComponent::SetValue(const Vexnum& value, bool immediate) {
    targetValue = value;
    rollTween.kill();
    if (held) return;
    // Starts from what is on screen: a roll from 100 to 200 that meets 300 at 150 goes on from
    // 150. The first amount is written at once, as there is nothing to roll from.
    if (!immediate && lerpNumber && initialized && node().activeInHierarchy()) return roll(displayValue, 0);
    initialized = true;
    display(value);
}

void HudCurrencyComponent::ForceRefresh(const Vexnum& value) {
    held = false;
    SetValue(value, true);
}

void HudCurrencyComponent::HoldDisplay() {
    if (!initialized) return;
    rollTween.kill();
    held = true;
}

void HudCurrencyComponent::DelayRoll(float delay) {
    if (!lerpNumber || !initialized) return;
    // A number that is already rolling goes back to where that roll began and waits out the delay.
    if (std::exchange(held, false))
        roll(displayValue, delay);
    else if (delay > 0 && rollTween.active())
        roll(rollFrom, delay);
}

void HudCurrencyComponent::SetActive(bool active) {
    node().setActive(active);
}

void HudCurrencyComponent::SetAnchoredY(float y, bool immediate) {
    const Vec2 place{node().position().x, y};
    moveTween.kill();
    if (immediate)
        node().setPosition(place);
    else
        moveTween = tweenPosition(node(), place, 0.25f).ease(Ease::InOutExpo).unscaled();
}

void HudCurrencyComponent::punch() {
    punch_.complete();
    punch_ = punchScale(node(), Vec2(0.25f), 0.2f, 1, 0.5f).unscaled();
}

void HudCurrencyComponent::roll(const Vexnum& from, float delay) {
    rollFrom = from;
    rollTween.kill();
    // Reads the target at each step and ends on it exactly, not on a value with its decimals cut
    // off.
    const auto step = [this](float t) {
        display(t < 1 ? InterpolateVexnum::Linear(rollFrom, targetValue, t).DiscardDecimal_return()
                      : targetValue);
    };
    rollTween = tween(*this, 0.4f, step).delay(delay).unscaled();
}

void HudCurrencyComponent::display(const Vexnum& value) {
    displayValue = value;
    if (numberText && formatter) numberText->setText(formatter(value));
}

} // namespace qv
