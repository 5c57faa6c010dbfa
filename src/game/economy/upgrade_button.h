#pragma once

#include "engine/ui/pointer.h"

namespace qv {

class BounceBtn;

// A button that buys again and again while it is held, and wobbles after a purchase. All on real time.
class UpgradeButton : public PointerHandler {
public:
    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override { StopHold(); }
    void StopHold() { holdCoroutine.stop(); }
    void AddPunch();

protected:
    virtual bool mayHold() const { return true; }
    // False ends the hold.
    virtual bool buyWhileHeld() = 0;
    // Pulses the button when a finger is on it, and says whether one is.
    bool bounceIfHeld();

    void onCreate() override;
    void onDisable() override;

    // The interval shrinks to holdIntervalMin, where there is one, over holdAccelTime.
    float holdDelay = 0.4f, holdInterval = 0.1f, holdAccelTime = 1;
    std::optional<float> holdIntervalMin;
    Ref<BounceBtn> holdBounceBtn;
    Ref<Node> punchTarget;
    float punchAmount = 0.07f, punchDuration = 0.22f, punchOscillations = 1.5f;
    FIELDS_WITH(PointerHandler, holdDelay, holdInterval, holdIntervalMin, holdAccelTime, punchTarget,
                punchAmount, punchDuration, punchOscillations)

private:
    Step repeat();
    void onLateUpdate() override;
    void endPunch();

    StepHandle holdCoroutine;
    float _punchTime = -1;
    Vec2 _punchBase{1};
    std::optional<Vec2> _punchWrote;
};

} // namespace qv
