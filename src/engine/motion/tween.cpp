/*
 * Moves values over time. tween() puts a TweenState in a shared list, and the Tween handles reach
 * it through weak pointers, so they do nothing once it is gone. updateTweens adds the frame's time
 * to each playing tween and seeks it there. A sequence is a tween that applies no value itself:
 * its progress becomes the time of its children, which leave the list and are driven by their
 * parent alone.
 */
#include "engine/motion/tween.h"

#include "engine/scene/time.h"

namespace qv {

struct TweenState {
    struct Child {
        float at;
        std::shared_ptr<TweenState> state;
    };

    // Endless loops, given as a negative count, are measured as one cycle. A delay of 0.2 and
    // three loops of 0.5 make 1.7.
    float totalDuration() const { return delay + duration * static_cast<float>(std::max(loops, 1)); }

    // Shows the state at `time` since the tween was made, its delay included.
    void seek(double time) {
        time -= delay;
        if (time < 0 || !alive()) return;
        // Runs once, when the delay is over, so a starting value read in begin is the one at that
        // moment and not at the tween's creation.
        if (!std::exchange(begun, true) && begin) begin();
        const bool ends = loops >= 0 && time >= duration * static_cast<double>(loops) - 1e-6;
        // With three loops of 0.5 s, time 1.2 falls in cycle 2 at t = 0.4. At the end the cycle
        // stays at the last one, 2, and t is exactly 1.
        const int cycle = ends ? loops - 1 : duration > 0 ? saturate(time / duration) : 0;
        if (cycle > currentCycle) {
            // A frame can jump over the end of a cycle. The old cycle's last state is shown before
            // currentCycle changes, while backwards() still answers for it, so children due near
            // the end are not skipped.
            show(backwards() ? 0 : 1);
            currentCycle = cycle;
            if (loop == Loop::Restart) rewindChildren();
        }
        const float t = ends || duration <= 0 ? 1 : static_cast<float>(time / duration - cycle);
        show(backwards() ? 1 - t : t);
        finished = ends;
        // Copied before the call, as the callback may replace completion through onComplete while
        // it runs. finished is already set, so the callback finds the tween inactive.
        if (const Callback done = ends && alive() ? completion : nullptr) done();
    }

    void show(float t) {
        const float progress = eased(ease, t, overshoot);
        if (apply && alive()) apply(progress);
        const float time = progress * duration;
        // Uses an index and a copy because a child's callback may insert more children or kill
        // this tween during the loop.
        for (size_t i = 0; i < children.size() && alive(); ++i) {
            // Going back, the earliest child has the last word.
            const Child child = children[backwards() ? children.size() - 1 - i : i];
            if (backwards())
                child.state->seekBack(time - child.at);
            else if (!child.state->finished)
                child.state->seek(t == 1 ? child.state->totalDuration() + 1 : time - child.at);
        }
    }

    // Seeks a child while its parent runs backwards, without calling begin or completion. A child
    // whose end has not been reached yet on the way back is left alone. Once time falls before its
    // start, it is shown at 0 a single time, and rewound then skips it.
    void seekBack(float time) {
        if (duration <= 0 || time >= totalDuration() || (time < delay && rewound)) return;
        finished = false;
        rewound = time < delay;
        show(clamp01((time - delay) / duration));
    }

    void rewindChildren() {
        for (const Child& child : children) {
            // begun stays set, so a repeated child starts from the value it read the first time.
            child.state->finished = false;
            child.state->currentCycle = 0;
            child.state->rewindChildren();
        }
    }

    bool backwards() const { return loop == Loop::Yoyo && currentCycle % 2 == 1; }
    bool alive() const { return !killed && target; }
    bool playing() const { return alive() && !finished; }

    Ref<Object> target;
    // lastAppendAt is where the latest append began, and so where join puts its tween.
    float duration = 0, delay = 0, overshoot = defaultOvershoot, lastAppendAt = 0;
    std::function<void(float)> apply;
    Callback begin, completion;
    std::vector<Child> children;
    Ease ease = Ease::OutQuad;
    Loop loop = Loop::Restart;
    int loops = 1, currentCycle = 0;
    double elapsed = 0;
    bool unscaled = false, begun = false, finished = false, killed = false, nested = false, rewound = false;
};

namespace {

std::vector<std::shared_ptr<TweenState>> tweens;

template <class Change>
Tween changed(const std::weak_ptr<TweenState>& handle, Change change) {
    if (const auto state = handle.lock()) change(*state);
    return Tween(handle);
}

// A tween that throws is killed, so it does not fail again in each frame.
void seekGuarded(TweenState& state, double time) {
    if (!guarded("tween", [&] { state.seek(time); })) state.killed = true;
}

template <class Action>
void forTweensOf(const Object& target, Action action) {
    for (size_t i = 0, count = tweens.size(); i < count; ++i)
        if (tweens[i]->target.get() == &target && !tweens[i]->nested) action(Tween(tweens[i]));
}

} // namespace

Tween Tween::ease(Ease ease, float overshoot) const {
    return changed(state_, [&](TweenState& state) { state.ease = ease, state.overshoot = overshoot; });
}

Tween Tween::delay(float seconds) const {
    return changed(state_, [&](TweenState& state) { state.delay = std::max(seconds, 0.f); });
}

Tween Tween::loops(int count, Loop loop) const {
    // A negative count loops without end; zero is taken as one.
    return changed(state_,
                   [&](TweenState& state) { state.loops = count == 0 ? 1 : count, state.loop = loop; });
}

Tween Tween::unscaled(bool unscaled) const {
    return changed(state_, [&](TweenState& state) { state.unscaled = unscaled; });
}

Tween Tween::onComplete(Callback callback) const {
    return changed(state_, [&](TweenState& state) { state.completion = std::move(callback); });
}

Tween Tween::append(Tween tween) const {
    // The assignment comes first, so the tween starts at the old end. Appending 0.5 s, appending
    // 0.3 and joining 0.4 start at 0, 0.5 and 0.5, for 0.9 in all.
    return changed(state_, [&](TweenState& state) { insert(state.lastAppendAt = state.duration, tween); });
}

Tween Tween::join(Tween tween) const {
    return changed(state_, [&](TweenState& state) { insert(state.lastAppendAt, tween); });
}

Tween Tween::insert(float at, Tween tween) const {
    return changed(state_, [&](TweenState& state) {
        const auto child = tween.state_.lock();
        if (!child) return;
        child->nested = true;
        // The child's length is read here, once: its delay and loops must be set before it is
        // inserted.
        state.duration = std::max(state.duration, at + child->totalDuration());
        // Children stay sorted by start, and those with the same start keep the order they were
        // inserted in.
        const auto place = std::ranges::upper_bound(state.children, at, {}, &TweenState::Child::at);
        state.children.insert(place, {at, child});
    });
}

Tween Tween::appendInterval(float seconds) const {
    return changed(state_, [&](TweenState& state) {
        state.lastAppendAt = state.duration;
        state.duration += std::max(seconds, 0.f);
    });
}

Tween Tween::insertCallback(float at, Callback callback) const {
    return changed(state_, [&](TweenState& state) {
        // A child of no length, whose completion runs when the sequence reaches `at`. It runs
        // again in each Restart cycle, but not on a Yoyo's way back, since seekBack ignores
        // children without length.
        if (state.target) insert(at, tween(*state.target, 0, {}).onComplete(std::move(callback)));
    });
}

bool Tween::active() const {
    const auto state = state_.lock();
    return state && state->playing();
}

void Tween::kill() const {
    changed(state_, [](TweenState& state) { state.killed = true; });
}

void Tween::complete() const {
    changed(state_, [](TweenState& state) {
        // An endless tween has no end to jump to and is only killed. Others are sought past their
        // end, which shows the last value and calls completion.
        if (state.playing() && state.loops >= 0) seekGuarded(state, state.totalDuration() + 1);
        state.killed = true;
    });
}

Wait Tween::operator co_await() const {
    return until([handle = *this] { return !handle.active(); });
}

Tween tween(Object& target, float duration, std::function<void(float)> apply, Callback begin) {
    TweenState& state = *tweens.emplace_back(std::make_shared<TweenState>());
    state.target = &target;
    state.duration = std::max(duration, 0.f);
    state.apply = std::move(apply);
    state.begin = std::move(begin);
    return Tween(tweens.back());
}

Tween sequence(Object& target) {
    // Linear, because the default ease would bend the time its children get. The length starts at
    // 0 and grows with each insertion.
    return tween(target, 0, {}).ease(Ease::Linear);
}

Tween tweenPosition(Node& node, Vec2 to, float duration) {
    // The lambdas refer to the node directly, which works because apply is called only while the
    // target is alive.
    return tweenValue(
        node, [&node] { return node.position(); }, [&node](Vec2 v) { node.setPosition(v); }, to, duration);
}

Tween tweenWorldPosition(Node& node, Vec2 to, float duration) {
    return tweenValue(
        node, [&node] { return node.worldPosition(); }, [&node](Vec2 v) { node.setWorldPosition(v); }, to,
        duration);
}

Tween tweenScale(Node& node, Vec2 to, float duration) {
    return tweenValue(
        node, [&node] { return node.scale(); }, [&node](Vec2 v) { node.setScale(v); }, to, duration);
}

Tween tweenScale(Node& node, float to, float duration) {
    return tweenScale(node, Vec2(to), duration);
}

Tween tweenRotation(Node& node, float toDegrees, float duration) {
    return tweenValue(
        node, [&node] { return node.rotation(); }, [&node](float v) { node.setRotation(v); }, toDegrees,
        duration);
}

Tween punchScale(Node& node, Vec2 amount, float duration, int vibrato, float elasticity) {
    const int swings = std::max(2, saturate(static_cast<float>(vibrato) * duration));
    // The heights shrink and alternate in sign. A vibrato of 10 over 0.5 s makes 5 swings, with
    // peaks of 1, -0.8, 0.6 and -0.4 at an elasticity of 1, then 0, so the node ends at the scale
    // it had.
    const auto peak = [=](int swing) {
        if (swing <= 0 || swing >= swings) return 0.f;
        const float strength = 1 - static_cast<float>(swing - 1) / static_cast<float>(swings);
        return swing % 2 == 1 ? strength : -strength * clamp01(elasticity);
    };
    // Shared by both lambdas: begin stores the scale that apply then builds on.
    auto from = std::make_shared<Vec2>();
    const auto apply = [=, &node](float t) {
        const float along = t * static_cast<float>(swings);
        const int swing = saturate(along);
        const float eased = smoothstep(along - static_cast<float>(swing));
        node.setScale(*from + amount * lerp(peak(swing), peak(swing + 1), eased));
    };
    return tween(node, duration, apply, [from, &node] { *from = node.scale(); });
}

void killTweens(const Object& target) {
    forTweensOf(target, [](Tween tween) { tween.kill(); });
}

void completeTweens(const Object& target) {
    forTweensOf(target, [](Tween tween) { tween.complete(); });
}

void updateTweens() {
    // Tweens made by callbacks during the loop lie beyond the count and first move in the next
    // update.
    for (size_t i = 0, count = tweens.size(); i < count; ++i) {
        TweenState& state = *tweens[i];
        if (state.nested || !state.playing()) continue;
        state.elapsed += state.unscaled ? Time::unscaledDelta() : Time::delta();
        seekGuarded(state, state.elapsed);
    }
    // Erasing waits until the loop is over, so its indices hold. A nested tween lives on through
    // its parent's children.
    std::erase_if(tweens, [](const auto& state) { return state->nested || !state->playing(); });
}

} // namespace qv
