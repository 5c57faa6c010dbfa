/*
 * Runs two independent effects on unscaled time: a coroutine that buys while the button is held,
 * and a scale wobble advanced in onLateUpdate. Disabling the button ends both.
 */
#include "game/economy/upgrade_button.h"

#include "game/ui/bounce.h"

namespace qv {

void UpgradeButton::onCreate() {
    holdBounceBtn = node().get<BounceBtn>();
    if (!punchTarget) punchTarget = &node();
}

void UpgradeButton::onDisable() {
    StopHold();
    endPunch();
}

void UpgradeButton::onPointerDown(const PointerEvent&) {
    if (mayHold()) restart(holdCoroutine, repeat());
}

Step UpgradeButton::repeat() {
    co_await realSeconds(holdDelay);
    const double since = Time::unscaledTime();
    while (buyWhileHeld()) {
        const auto held = static_cast<float>(Time::unscaledTime() - since);
        // With the default interval of 0.1, a minimum of 0.035 and a holdAccelTime of 1, half a
        // second of buying gives a wait of 0.0675.
        const float haste = holdAccelTime > 0 ? held / holdAccelTime : 1;
        co_await realSeconds(lerp(holdInterval, holdIntervalMin.value_or(holdInterval), haste));
    }
}

bool UpgradeButton::bounceIfHeld() {
    if (!holdBounceBtn || !holdBounceBtn->is_Pressed()) return false;
    holdBounceBtn->PlayHoldBounce();
    return true;
}

void UpgradeButton::AddPunch() {
    // Restarting mid-wobble keeps _punchBase, so quick purchases don't add up to a growing scale.
    if (punchAmount > 0 && punchDuration > 0) _punchTime = 0;
}

void UpgradeButton::onLateUpdate() {
    if (_punchTime < 0) return;
    _punchTime += Time::unscaledDelta();
    // A press bounce may be scaling the same node: the punch rides on whatever that wrote.
    if (punchTarget->scale() != _punchWrote) _punchBase = punchTarget->scale();
    const float u = std::min(_punchTime / punchDuration, 1.f);
    _punchWrote = _punchBase * (1 + (1 - u) * punchAmount * std::sin(-2 * pi * punchOscillations * u));
    punchTarget->setScale(*_punchWrote);
    if (u == 1) endPunch();
}

void UpgradeButton::endPunch() {
    // The base is restored only if the punch wrote a scale; otherwise _punchBase may be out of
    // date.
    if (std::exchange(_punchWrote, std::nullopt) && punchTarget) punchTarget->setScale(_punchBase);
    _punchTime = -1;
}

} // namespace qv
