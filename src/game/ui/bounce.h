#pragma once

#include "engine/motion/tween.h"
#include "engine/ui/pointer.h"

namespace qv {

// Goes from rest to a target and back, in equal halves, on game time.
class HalfAndHalfBounce : public Component {
public:
    // Starts over when one is running.
    void Bounce_Start();
    void resetAnim() { time_ = 0, bouncing_ = false; }
    bool Bouncing() const { return bouncing_; }

private:
    virtual float duration() const = 0;
    // 0 is at rest, 1 at the target.
    virtual void pose(float weight) = 0;

    void onEnable() override;
    void onUpdate() override;

    float time_ = 0;
    bool bouncing_ = false;
    std::int64_t startFrame_ = 0;
};

class Bounce final : public HalfAndHalfBounce {
public:
    float WantSize = 0.9f, _upSizeTime = 0.2f;
    Vec2 mysize{1};
    FIELDS(WantSize, _upSizeTime, mysize)

    void Size_reload_Fit(Vec2 size) { mysize = size, fitted_ = size; }

private:
    float duration() const override { return _upSizeTime; }
    void pose(float weight) override { node().setScale(lerp(mysize, fitted_ * WantSize, weight)); }

    Vec2 fitted_{1};
};

class Bounce_Custom final : public HalfAndHalfBounce {
public:
    Vec2 WantSize{0}, mysize{1};
    float _upSizeTime = 0.2f;
    FIELDS(WantSize, _upSizeTime, mysize)

private:
    float duration() const override { return _upSizeTime; }
    void pose(float weight) override { node().setScale(lerp(mysize, WantSize, weight)); }
};

class Bounce_Position final : public HalfAndHalfBounce {
public:
    Vec2 WantPos{0}, mypos{0};
    float _upPosTime = 0.2f;
    FIELDS(WantPos, _upPosTime, mypos)

private:
    float duration() const override { return _upPosTime; }
    void pose(float weight) override { node().setPosition(lerp(mypos, WantPos, weight)); }
};

// Pops its node in, past full size, whenever it is shown.
class BounceStart final : public Component {
public:
    float WantSize = 1.1f, _upSizeTime = 0.3f;
    // The share of the time spent growing.
    float Middle_value = 0.6f;
    FIELDS(WantSize, _upSizeTime, Middle_value)

private:
    void onEnable() override { restart(popping_, popIn()); }
    Step popIn();

    StepHandle popping_;
};

// Reveals its objects one after another whenever it is shown.
class Bounce_Anim final : public Component {
public:
    std::vector<Ref<Node>> Anim_objs;
    float Cool = 0;
    FIELDS(Anim_objs, Cool)

private:
    void onEnable() override { restart(revealing_, reveal()); }
    Step reveal();

    StepHandle revealing_;
};

// Squashes its node while it is pressed, on real time. Give a Button beside it pressDepth="0".
class BounceBtn final : public PointerHandler {
public:
    float WantSize = 0.9f, UpTime = 0.1f;
    // Negative: as UpTime.
    float DownTime = -1;
    float HoldBounceStrength = 0.15f, HoldBounceDuration = 0.2f, HoldBounceElasticity = 0.6f;
    int HoldBounceVibrato = 6;
    FIELDS_WITH(PointerHandler, WantSize, UpTime, DownTime, HoldBounceStrength, HoldBounceDuration,
                HoldBounceVibrato, HoldBounceElasticity)

    // A pulse for each repeat of a held button; nothing while it is not pressed.
    void PlayHoldBounce();
    bool is_Pressed() const { return pressed_; }

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;

private:
    void onDisable() override;
    Step animatePress();
    void squash(float weight) { node().setScale(lerp(*rest_, *rest_ * WantSize, weight)); }

    std::optional<Vec2> rest_;
    float downFor_ = 0, upFor_ = 0;
    bool pressed_ = false;
    StepHandle press_;
    Tween punch_;
};

} // namespace qv
