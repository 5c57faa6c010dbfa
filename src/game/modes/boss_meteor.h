#pragma once

#include "base/vexnum.h"
#include "engine/assets/sprite.h"
#include "engine/scene/component.h"
#include "game/battle/enemy.h"

namespace qv {

class SpriteRenderer;

// The Boss run's one enemy: a stone that falls on the squad, fast at first and slowing within its reach,
// glowing hotter as it nears the floor. It flinches as its health falls through fixed shares, and explodes
// in a timed sequence when it runs out.
class BossMeteor final : public Component, public EnemyOwner {
public:
    static constexpr float PanicDescentRatio = 0, Flinch_BurstRadiusMul = 0.8f, Flinch_BurstInterval = 0.15f;
    static constexpr int Boom_PreBurstCount = 5;
    static constexpr float Boom_PreBurstInterval = 0.16f, Boom_PreHold = 0.12f;
    // Each hit whitens the stone a little, gone within a fifth of a second.
    static constexpr float HitFlashAlpha = 0.35f, HitFlashFade = 1.8f;

    Ref<Enemy> enemy;
    Ref<Node> Skin_trans;
    Ref<SpriteRenderer> Stone_sr, Heat_sr;
    float StartY = 55, FloorY = -9.2f, MoveSpeed = 1, EntrySpeedMul = 3, EntryDecelMinDistance = 20;
    Color HeatColor{1, 0.16f, 0.05f, 1};
    float HeatMaxAlpha = 0.3f, HeatStartRatio = 0.15f, HeatGamma = 2.2f;
    std::vector<float> FlinchThresholds{0.8f, 0.6f, 0.4f, 0.2f};
    int Flinch_RubbleCount = 40, Flinch_CloudCount = 12;
    float Flinch_ShakeAmp = 0.45f, Flinch_ShakeTime = 0.22f, Flinch_HitStop = 0.06f,
          Flinch_PunchScale = 1.06f, Flinch_PunchTime = 0.18f;
    int Boom_RubbleCount = 160, Boom_CloudCount = 60;
    float Boom_ShakeAmp = 0.7f, Boom_ShakeTime = 0.6f;
    int Boom_ShakeRepeat = 3;
    float Boom_HitStop = 0.12f;
    int Boom_BurstCount = 10;
    float Boom_BurstInterval = 0.045f, Boom_BurstRadiusMul = 0.85f, Boom_WinDelay = 0.7f;
    FIELDS(enemy, Skin_trans, Stone_sr, Heat_sr, StartY, FloorY, MoveSpeed, EntrySpeedMul,
           EntryDecelMinDistance, HeatColor, HeatMaxAlpha, HeatStartRatio, HeatGamma, FlinchThresholds,
           Flinch_RubbleCount, Flinch_CloudCount, Flinch_ShakeAmp, Flinch_ShakeTime, Flinch_HitStop,
           Flinch_PunchScale, Flinch_PunchTime, Boom_RubbleCount, Boom_CloudCount, Boom_ShakeAmp,
           Boom_ShakeTime, Boom_ShakeRepeat, Boom_HitStop, Boom_BurstCount, Boom_BurstInterval,
           Boom_BurstRadiusMul, Boom_WinDelay)

    Callback OnDestroyed, OnVanished, OnReachedFloor;

    void Spawn(const Vexnum& health, std::optional<Sprite> skin = {}, std::optional<Color> rubbleColor = {});
    void Despawn();
    Vexnum Health_Now() const { return enemy ? enemy->Health_Now : Vexnum(); }
    Vexnum Health_Max() const { return enemy ? enemy->Health_Max : Vexnum(); }
    float BottomY() const;
    bool IsPanicOver() const { return _panicOver; }
    bool running() const { return _running; }
    void Set_WarningDescent(bool on) { _warningDescent = on; }
    void Notify_Damaged();
    void Explode();

    // The slow-down and glow rules, apart from the scene.
    static float SpeedFactor(float y, float startY, float decelEndY, float entryMul);
    static float GlowAlpha(float y, float startY, float floorY, float startRatio, float maxAlpha,
                           float gamma);
    // Thresholds crossed from `cursor` at that share of health; the new cursor.
    static int CrossThresholds(const std::vector<float>& thresholds, int cursor, float ratio);

private:
    void onCreate() override;
    void onUpdate() override;
    void onDamaged(float) override;
    void Die_Reload() override { Explode(); }

    float stoneRadius() const;
    Vec2 stoneCenter() const;
    float engageLine() const;
    void resolveDescent();
    void updateGlow(float y);
    void burst(Vec2 at, int rubble, int clouds) const;
    Vec2 scatter(Vec2 center, float radius) const;
    void Flinch(int bursts);
    Step punch();
    Step flinchBursts(int count);
    Step explosion();
    void stopPunch();

    bool _running = false;
    int _flinchCursor = 0;
    StepHandle _punchCo, _flinchCo, _boomCo;
    Vec2 _skinRestScale{1};
    float _decelEndY = 0, _engageY = 0, _panicEndY = 0;
    bool _decelResolved = false, _panicResolved = false, _panicOver = false, _warningDescent = false;
    Color _rubbleColor{1, 1, 1, 1};
    bool _useRubbleColor = false;
    // The white of the last hit, fading on real time.
    float hitFlash_ = 0;
};

// Makes the meteor's flame flicker, each flame on its own phase: a stable offset into the flicker from the
// flame's instance number, so that two meteors never burn in step.
class MeteorFireSpriteSetup final : public Component {
public:
    bool useRandomTimeOffset = true;
    float timeOffset = 0;
    // How far the flame stretches and how fast.
    float flickerScale = 0.08f, flickerRate = 7;
    FIELDS(useRandomTimeOffset, timeOffset, flickerScale, flickerRate)

    float runtimeTimeOffset() const { return runtimeTimeOffset_; }
    // 0 to 31, the same for the life of the object.
    static float OffsetOf(std::uint32_t instanceId);

private:
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;

    static inline std::uint32_t nextInstanceId_ = 1;
    std::uint32_t instanceId_ = 0;
    float runtimeTimeOffset_ = 0;
    Ref<SpriteRenderer> renderer_;
    Vec2 restScale_{1};
    float restAlpha_ = 1;
};

} // namespace qv
