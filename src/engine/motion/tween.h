#pragma once

#include "base/event.h"
#include "engine/motion/ease.h"
#include "engine/motion/step.h"
#include "engine/scene/node.h"

namespace qv {

struct TweenState;

enum class Loop { Restart, Yoyo };

// A handle to a running animation; dropping it leaves the animation running.
//
//     sequence(node())
//         .append(tweenScale(node(), 1.2f, 0.1f))
//         .append(tweenScale(node(), 1, 0.2f).ease(Ease::OutBack))
//         .unscaled();
//
// A tween begins at the frame's next tween pass and reads its start value after its delay. It runs on
// game time with Ease::OutQuad unless told otherwise. It dies with its target but, unlike a step, goes on
// while the target is inactive. Every call on an empty or finished handle does nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    Tween ease(Ease ease, float overshoot = defaultOvershoot) const;
    Tween delay(float seconds) const;
    // A count of -1 loops for ever.
    Tween loops(int count, Loop loop = Loop::Restart) const;
    Tween unscaled(bool unscaled = true) const;
    Tween onComplete(Callback callback) const;

    // For sequences, which take the tween over and give it their own time base.
    Tween append(Tween tween) const;
    // Starts together with the one appended last.
    Tween join(Tween tween) const;
    Tween insert(float at, Tween tween) const;
    Tween appendInterval(float seconds) const;
    Tween insertCallback(float at, Callback callback) const;

    bool active() const;
    // Stops where it is, without its completion.
    void kill() const;
    // Jumps to the end and runs its completion. An endless loop is killed.
    void complete() const;

    Wait operator co_await() const;

private:
    std::weak_ptr<TweenState> state_;
};

// `begin` runs once, when the tween starts; `apply` gets the eased progress.
Tween tween(Object& target, float duration, std::function<void(float)> apply, Callback begin = {});
Tween sequence(Object& target);

template <class T, class Get, class Set>
Tween tweenValue(Object& target, Get get, Set set, T to, float duration) {
    auto from = std::make_shared<T>();
    return tween(
        target, duration, [=](float t) { set(t == 1 ? to : *from + (to - *from) * t); },
        [=] { *from = get(); });
}

// `member` belongs to `target`: tweenMember(*image, image->color.a, 0.f, 0.2f).
template <class T>
Tween tweenMember(Object& target, T& member, std::type_identity_t<T> to, float duration) {
    return tweenValue(
        target, [&member] { return member; }, [&member](T value) { member = value; }, to, duration);
}

Tween tweenPosition(Node& node, Vec2 to, float duration);
Tween tweenWorldPosition(Node& node, Vec2 to, float duration);
Tween tweenScale(Node& node, Vec2 to, float duration);
Tween tweenScale(Node& node, float to, float duration);
Tween tweenRotation(Node& node, float toDegrees, float duration);

// Swings by `amount` and back, ever weaker, `vibrato` times a second, and ends where it began.
// `elasticity` is the share of each swing that goes past the start on the other side.
Tween punchScale(Node& node, Vec2 amount, float duration, int vibrato = 10, float elasticity = 1);

void killTweens(const Object& target);
void completeTweens(const Object& target);

// For the frame loop.
void updateTweens();

} // namespace qv
