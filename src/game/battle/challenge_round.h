#pragma once

#include "base/vexnum.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/side_round.h"

namespace qv {

// How the challenge's single boulder moves, cracks and shrinks. Hits build a resistance that slows it
// from a fast road crossing toward a slow one; the resistance fades when the fire stops.
struct ChallengeRoundSettings {
    float RollSpeed = 0.75f, ShrinkLerp = 8, CrackStep = 0.25f;
    bool PayOnCrack = true;
    float TravelTimeFast = 25, TravelTimeSlow = 100, ResistGain = 90, ResistDecay = 1.5f, SpeedScalePower = 1,
          KnockbackImpulseMult = 6, SpeedStiffness = 0.12f, DriveAccel = 3, SpeedFloorRatio = 1;
    // Game seconds between the win and its overlay.
    float WinDelay = 0.8f;

    bool SeesawOn() const { return TravelTimeFast > 0.01f && TravelTimeSlow >= TravelTimeFast; }
};

// The road's side of a challenge: one big boulder with a whole stage's health, which cracks instead of
// splitting and pays as it cracks.
class ChallengeRound final : public SideRound {
public:
    // Above its resting height, a body still counts as on the road.
    static constexpr float GroundSnapSlack = 0.6f;

    // The challenge mode's settings, or the defaults without one.
    static const ChallengeRoundSettings& Settings();

    int Batch(const Vexnum& totalHealth, const Vexnum& totalMoney, float boulderScale);
    void Exit();
    void Freeze();
    float HealthRatio() const;
    float DangerRatio() const;
    float resistance() const { return resist_; }
    // The horizontal speed that the boulders aim at, before their size.
    float TargetSpeed() const;
    // The road's length from the spawn point to the house, counted horizontally.
    float RoadRun() const;

    // Each physics step, in this order.
    void ClampSpeed(float step);
    void UpdateBoulders(float step);

    float rollSpeed() const override;
    int artStage() const override;
    void boulderDamaged(Boulder& boulder, float damageRatio) override;
    void boulderDestroyed(Boulder& boulder) override;
    void houseReached() override;

private:
    void onFixedStep() override;
    bool onGround(const Boulder& boulder) const;
    Boulder_manager& round() const { return node().require<Boulder_manager>(); }

    float resist_ = 0;
};

} // namespace qv
