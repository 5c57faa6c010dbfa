#pragma once

#include "game/battle/round_part.h"

namespace qv {

class Camera;

// The weight of the battle: rubble, dust, camera shake, hit stop, and the speed of a replayed stage.
class BattleEffects : public RoundPart {
public:
    // Lists are per tier.
    std::vector<int> FX_RubbleCount{18, 9, 5}, FX_CloudCount{12, 6, 3};
    int FX_HitRubbleCount = 2;
    bool FX_RubbleMatchBoulder = true;
    // One for each landscape.
    std::vector<Color> FX_RubbleTints;
    float FX_RubbleTintBrightness = 0.8f;

    // The main camera when empty.
    Ref<Camera> ShakeCam;
    std::vector<float> FX_ShakeAmp{0.55f, 0.25f, 0.12f}, FX_ShakeTime{0.28f, 0.16f, 0.10f};
    float FX_ShakeAmpCap = 0.7f;

    bool FX_HitStopEnabled = true;
    // The factor on the time scale.
    float FX_HitStopScale = 0.03f;
    // Real seconds for each unit of a boulder's scale, on a break and on a hit.
    float FX_HitStopPerScale = 0.0315f, FX_HitStopHitPerScale = 0;
    float FX_HitStopMin = 0.035f, FX_HitStopMax = 0.14f, FX_HitStopCooldown = 0.35f;

    std::vector<float> FX_BreakPitch{0.75f, 1, 1.3f};
    bool FX_VibrateOnBigBreak = true;

    void Play_HitFX(Vec2 pos, int tier);
    void Play_BreakFX(Vec2 pos, int tier, float worldScale);
    void Play_CrackFX(Vec2 pos, int tier, float worldScale);
    void Emit_Rubble(Vec2 pos, int count);
    static void Emit_Cloud(Vec2 pos, int count);
    static int ScaledCount(int count, float k);
    Color RubbleColor() const;

    void Shake(float amp, float time);
    float HitStopFor(float worldScale, float perScale) const;
    void HitStop(float duration);
    void ClearHitStop();

    float MainRoundSpeed() const;
    void ApplyRoundSpeed();
    void ClearRoundSpeed();

private:
    void onStart() override;
    void onDisable() override;
    Step shaking();
    void endShake();

    Ref<Node> shakeTarget_;
    Vec2 shakeRest_{0};
    float shakeAmp_ = 0, shakeLeft_ = 0, shakeTotal_ = 0;
    StepHandle shake_, hitStop_;
    double nextHitStop_ = 0;
    // Set while a hit stop runs.
    std::optional<float> scaleBeforeHitStop_;
    bool roundSpeedApplied_ = false, warnedOfNoStones_ = false;

    FIELDS(FX_RubbleCount, FX_CloudCount, FX_HitRubbleCount, FX_RubbleMatchBoulder, FX_RubbleTints,
           FX_RubbleTintBrightness, ShakeCam, FX_ShakeAmp, FX_ShakeTime, FX_ShakeAmpCap, FX_HitStopEnabled,
           FX_HitStopScale, FX_HitStopPerScale, FX_HitStopHitPerScale, FX_HitStopMin, FX_HitStopMax,
           FX_HitStopCooldown, FX_BreakPitch, FX_VibrateOnBigBreak)
};

} // namespace qv
