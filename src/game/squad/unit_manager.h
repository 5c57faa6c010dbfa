#pragma once

#include "engine/scene/scene.h"
#include "game/squad/unit_squad.h"

namespace qv {

class Unit;

// Owns the squad: one unit for each deploy slot of the gun inventory, and all that is done to them together.
// The static commands do nothing without an instance.
class Unit_manager final : public Component {
public:
    static inline Ref<Unit_manager> instance;
    static inline bool is_Shoot_Mute = false, is_ForceWalk = false;

    static constexpr int defaultMaxUnits = 19;

    Prefab UnitPrefab;
    int MaxUnits = defaultMaxUnits;
    int FormationRows = 3;
    float FormationRowGap = 3.5f, SpawnRowScatter = 1.5f;
    bool LimitAdvance = true, LimitRetreat = true;
    float AdvanceLimitDistance = 48, AdvanceLimitDistance_SpeedRun = 0, AdvanceLimitDistance_Mine = 0;
    // How far inside the view's edge the squad's reach must end on the road; 0 lets it reach out of sight.
    float ViewReachMargin = 0;
    float RetreatBaseMargin = 6;
    bool AllowLeaveCameraView_Mine = false;
    float CameraViewMargin = 0;
    float VisionReleaseRatio = 1.15f, VisionCloseReachMargin = 4, VisionCloseGrace = 2, AlertHoldTime = 0.25f;
    float IdleWanderRadius = 3, IdleWanderDwellMin = 0.5f, IdleWanderDwellMax = 2;
    float IdleLookBackChance = 0.4f, IdleLookInterval = 0.7f;
    float SeparationRadius = 2.2f, SeparationStrength = 7;
    float LeaderSeparationRadius = 3.2f, LeaderSeparationBias = 0.8f;
    float UnitRespawnDelay = 2;
    // A squad larger than CrowdFrom cats shrinks its cats, their colliders and their spacing, toward
    // CrowdScaleAtMax at MaxUnits; 1 keeps every size.
    int CrowdFrom = 8;
    float CrowdScaleAtMax = 1;
    bool JoystickControlsUnit0 = true, RallyOnJoystick = true;
    FIELDS(UnitPrefab, MaxUnits, FormationRows, FormationRowGap, SpawnRowScatter, LimitAdvance, LimitRetreat,
           AdvanceLimitDistance, AdvanceLimitDistance_SpeedRun, AdvanceLimitDistance_Mine, ViewReachMargin,
           RetreatBaseMargin, AllowLeaveCameraView_Mine, CameraViewMargin, VisionReleaseRatio,
           VisionCloseReachMargin, VisionCloseGrace, AlertHoldTime, IdleWanderRadius, IdleWanderDwellMin,
           IdleWanderDwellMax, IdleLookBackChance, IdleLookInterval, SeparationRadius, SeparationStrength,
           LeaderSeparationRadius, LeaderSeparationBias, UnitRespawnDelay, CrowdFrom, CrowdScaleAtMax,
           JoystickControlsUnit0, RallyOnJoystick)

    // Every unit made so far, in a slot or not.
    std::vector<Ref<Unit>> Unit_list;
    UnitSquad Squad{*this};
    // The centre of the last spread.
    Vec2 FormationCenter{0};

    // Both do nothing before the boot has completed.
    static void Balance_Reload();
    static void Skin_Reload();

    // The roster.
    void RebuildUnits() { Sync(true); }
    static int EffectiveMaxUnits();
    void Set_UnitCountOverride(int count) { unitCountOverride_ = std::max(1, count); }
    void Clear_UnitCountOverride() { unitCountOverride_ = 0; }
    bool FillEmptyDeploySlots();
    Unit* UnitAtSlot(int slot) const;
    int GunAtSlot(int slot) const;
    Unit* FirstUnarmedUnit() const;
    int DeployedAliveCount() const;

    // Where the squad stands.
    int EffectiveFormationRows() const {
        return rowsOverride_ > 0 ? rowsOverride_ : std::max(FormationRows, 1);
    }
    void Set_FormationRows(int rows) { rowsOverride_ = std::max(1, rows); }
    void Clear_FormationRows() { rowsOverride_ = 0; }
    void Set_FormationRowBias(float ratio) { rowBias_ = clamp01(ratio); }
    void Clear_FormationRowBias() { rowBias_ = 0; }
    Vec2 StartAnchor() const { return anchorOverride_.value_or(node().worldPosition()); }
    void Set_StartAnchor(Vec2 position) { anchorOverride_ = position; }
    void Clear_StartAnchor() { anchorOverride_.reset(); }
    float CurrentAdvanceLimitDistance() const;
    // For a squad of that many cats.
    float CrowdScale(int count) const;
    float CrowdScale() const { return CrowdScale(static_cast<int>(slotGuns_.size())); }
    static void Warp(Vec2 position);
    static void Warp_SceneStart();
    // After a change of rows, call Balance_Reload first: it deals the units into the rows.
    static void Warp_Spread(Vec2 center, float maxWidth, float gap);

    bool SquadVisionEngaged() const { return Squad.SquadVisionEngaged(); }

    Unit* RallyLeader() const;
    void Set_RallyLeader(Unit& unit);
    void Clear_RallyLeader(const Unit& unit);

    // What befalls it.
    void Unit_Eliminated(Unit* unit, Vec2 hitSource);
    // Nobody comes back until Revive_All.
    static void Eliminate_All(Vec2 hitSource);
    static void Revive_All();
    bool IsCelebrateWindow() const { return celebrateWindow_; }
    static void Celebrate_All();
    static void StopCelebrate_All();
    void AddBump(Unit* unit);
    static void AddBump_All();
    static void ClearBumps_All();
    static void ShowBumps_All(bool visible);
    static void Reset_GunDrawn_All();

private:
    struct Casualty {
        Ref<Unit> unit;
        // Empty for one that stays down.
        StepHandle respawn;
    };

    void onCreate() override;
    void onStart() override { Balance_Reload(); }
    void onUpdate() override;

    // True when the roster differs from the last one built.
    bool BuildGunRoster();
    void Sync(bool refreshStats);
    void assignSlot(Unit& unit, int slot);
    Unit* AcquireUnit();
    Unit& makeUnit();
    bool holdsSlot(const Unit* unit) const;

    void ComputeSeparation();

    bool isDown(const Unit& unit) const;
    Step respawnLater(Ref<Unit> unit);
    bool bringBack(Unit* unit);

    // The gun of each slot, -1 for none.
    std::vector<int> slotGuns_;
    std::vector<Ref<Unit>> unitBySlot_;
    int unitCountOverride_ = 0, rowsOverride_ = 0;
    float rowBias_ = 0;
    std::optional<Vec2> anchorOverride_;
    Ref<Unit> rallyLeader_;
    std::vector<Casualty> respawning_;
    bool bumpsHidden_ = false, celebrateWindow_ = false;
};

} // namespace qv
