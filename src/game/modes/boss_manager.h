/*
 * Declares the boss mode as a SideRun whose hooks are overridden privately, while the start popup,
 * the result buttons' actions and the meteor's events go through public methods. Growth, gems and
 * range are static and can be replaced from the balance table; the look of the warning and the
 * whiteout is set per instance through FIELDS_WITH. The meteor and the whiteout's handle are kept
 * as members because the release hooks have to reach them after the step that made them has
 * returned.
 */
#pragma once

#include "base/vexnum.h"
#include "engine/assets/sprite.h"
#include "engine/scene/scene.h"
#include "game/modes/health_chain.h"
#include "game/modes/side_run.h"

namespace qv {

class BossMeteor;
class PageBoss;

// The Boss run: one meteor with the health of the boss stage falls on the squad. Breaking it advances the
// stage and pays gems; letting it land knocks the squad out and burns the screen white.
class Boss_manager final : public SideRun {
public:
    // The scene's, or null.
    static Boss_manager* instance() { return Scene::single<Boss_manager>(); }

    // Defaults that hold until RefreshBalanceFromTable finds a table.
    static inline double Health_Growth = 5.0;
    static inline int Clear_Dia = 150;
    static inline float Attack_Range_Mult = 5;
    // The share of the opening stage's health that seeds the boss chain.
    static constexpr float HealthOpenScale = 0.2f;
    static constexpr int HealthOpenStageOffset = 0;

    Prefab MeteorPrefab;
    std::vector<Sprite> MeteorSprites;
    std::vector<Color> MeteorRubbleColors;

    // Warning_ImpactCount counts from the first flash; a value above Warning_FlashCount adds no
    // further impacts.
    int Warning_FlashCount = 8, Warning_ImpactCount = 3;
    float Warning_FlashTime = 0.45f, Warning_MaxAlpha = 0.45f, Warning_ShakeAmp = 0.3f,
          Warning_ShakeTime = 0.2f;
    float Whiteout_Delay = 0, Whiteout_InTime = 0.3f;
    int Whiteout_RingCount = 10;
    float Whiteout_RingAlpha = 0.294f, Whiteout_RingStagger = 0.1667f, Whiteout_HoldTime = 0.1f,
          Whiteout_OutTime = 0, Whiteout_MaxAlpha = 1, Whiteout_ShakeAmp = 0.8f, Whiteout_ShakeTime = 0.45f;
    FIELDS_WITH(SideRun, MeteorPrefab, MeteorSprites, MeteorRubbleColors, Warning_FlashCount,
                Warning_ImpactCount, Warning_FlashTime, Warning_MaxAlpha, Warning_ShakeAmp, Warning_ShakeTime,
                Whiteout_Delay, Whiteout_InTime, Whiteout_RingCount, Whiteout_RingAlpha, Whiteout_RingStagger,
                Whiteout_HoldTime, Whiteout_OutTime, Whiteout_MaxAlpha, Whiteout_ShakeAmp, Whiteout_ShakeTime)

    // 0-based; level s + 1 on screen. Reads 0 and ignores writes before the boot has completed.
    static int Stage_Now();
    static void setStage_Now(int stage);
    Vexnum Health_return(int stage);
    static int Clear_Dia_Total();
    static int ClearRewardTotal() { return Clear_Dia_Total(); }
    // Static, so it can run without a scene's manager, but then no health chain is cleared.
    static void RefreshBalanceFromTable();
    void Balance_Reload();

    bool UnitsPanicking() const;
    float MeteorBottomY() const;
    BossMeteor* meteor() const { return _meteor.get(); }

    void OpenStartUI();
    void CloseStartUI();
    void Bonus_Get();
    void Boss_Destroyed();
    void Boss_Vanished();
    void Boss_ReachedFloor();

private:
    void onCreate() override;
    void onDestroy() override;

    Frame frame() const override;
    void closeStartUI() override { CloseStartUI(); }
    void resetRun() override;
    void arenaReady() override { spawnMeteor(); }
    void pageReady() override { refreshGauge(); }
    Step runStart() override;
    void sendResult(int result) override;
    void beforeRelease() override;
    void afterRelease() override;
    void refreshGauge() override;

    void spawnMeteor();
    Step warning();
    Step whiteout();
    void Game_Win();
    void Game_Fail();
    PageBoss* page() const;
    void hideWarning() const;

    HealthChain health_;
    // Taken by resetRun, so the result log names the stage that was fought even after a win has
    // advanced the saved one.
    int _playedStage = 0;
    // _failPending is true from the landing until the failure is shown or the run is released.
    bool _panicWindow = false, _failPending = false;
    Ref<BossMeteor> _meteor;
    StepHandle whiteout_;
};

} // namespace qv
