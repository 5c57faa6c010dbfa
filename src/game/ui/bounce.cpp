/*
 * Moves, scales and reveals nodes for small interface animations. The half-and-half bounces share
 * one clock and differ in what they pose, while the others run as steps that resume frame by frame
 * or after a wait. BounceBtn combines such a step with a punch tween, and the two take turns at
 * writing the scale.
 */
#include "game/ui/bounce.h"

namespace qv {

REGISTER_COMPONENT(Bounce)
REGISTER_COMPONENT(Bounce_Custom)
REGISTER_COMPONENT(Bounce_Position)
REGISTER_COMPONENT(BounceStart)
REGISTER_COMPONENT(Bounce_Anim)
REGISTER_COMPONENT(BounceBtn)

void HalfAndHalfBounce::Bounce_Start() {
    time_ = 0;
    // A restart in mid-bounce keeps the old start frame, so it goes on without the one-frame wait
    // in onUpdate.
    if (!std::exchange(bouncing_, true)) startFrame_ = Time::frameCount();
}

void HalfAndHalfBounce::onEnable() {
    resetAnim();
    pose(0);
}

void HalfAndHalfBounce::onUpdate() {
    if (!bouncing_ || Time::frameCount() == startFrame_) return;
    time_ += Time::delta();
    if (time_ >= duration()) resetAnim();
    // The weight rises and falls in a straight line. With a duration of 0.2, it is 0.5 at 0.05 s,
    // 1 at 0.1 s and 0.5 again at 0.15 s. Once resetAnim has run, 0 puts the node exactly at rest.
    pose(bouncing_ ? 1 - std::abs(2 * time_ / duration() - 1) : 0);
}

Step BounceStart::popIn() {
    const float grownAt = _upSizeTime * Middle_value;
    node().setScale(0.001f);
    for (float time = 0; time < _upSizeTime;) {
        co_await nextFrame();
        time += Time::delta();
        // With the default values grownAt is 0.18 s: the scale is about 0.55 at 0.09 s, 1.1 at
        // 0.18 s and 1.05 at 0.24 s.
        node().setScale(time <= grownAt ? lerp(0.001f, WantSize, inverseLerp(0, grownAt, time))
                                        : lerp(WantSize, 1.f, inverseLerp(grownAt, _upSizeTime, time)));
    }
    node().setScale(1);
}

Step Bounce_Anim::reveal() {
    for (Node* object : Anim_objs) setActive(object, false);
    for (size_t i = 0; i < Anim_objs.size(); ++i) {
        setActive(Anim_objs[i], true);
        co_await seconds(Cool);
    }
}

void BounceBtn::PlayHoldBounce() {
    if (!pressed_) return;
    // Ending the previous punch and returning to the full squash gives each repeat the same
    // starting scale, so pulses do not add up.
    killTweens(node());
    squash(1);
    punch_ = punchScale(node(), Vec2(HoldBounceStrength), HoldBounceDuration, HoldBounceVibrato,
                        HoldBounceElasticity)
                 .unscaled();
}

void BounceBtn::onPointerDown(const PointerEvent&) {
    if (std::exchange(pressed_, true)) return;
    // Taken once, at the first press, because a later press may find the node still partly
    // squashed.
    if (!rest_) rest_ = node().scale();
    downFor_ = upFor_ = 0;
    // A press during the release finds the step still running, and the cleared timers turn it back
    // to squashing.
    if (!press_.running()) press_ = start(animatePress());
}

void BounceBtn::onPointerUp(const PointerEvent&) {
    pressed_ = false;
    killTweens(node());
}

void BounceBtn::onDisable() {
    pressed_ = false;
    press_.stop();
    killTweens(node());
    if (rest_) squash(0);
}

Step BounceBtn::animatePress() {
    // The floor avoids division by zero, and lets the loop below run at least once when UpTime is
    // 0.
    const float upTime = std::max(UpTime, 1e-4f);
    const float downTime = DownTime >= 0 ? std::max(DownTime, 1e-4f) : upTime;
    while (upFor_ < upTime) {
        co_await nextFrame();
        (pressed_ ? downFor_ : upFor_) += Time::unscaledDelta();
        // While a punch is active it owns the scale. Releasing the pointer kills it, which lets
        // the way back be drawn.
        if (!punch_.active()) squash(pressed_ ? downFor_ / downTime : 1 - upFor_ / upTime);
    }
}

} // namespace qv
