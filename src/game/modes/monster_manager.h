#pragma once

#include "engine/scene/scene.h"
#include "game/modes/health_chain.h"
#include "game/modes/side_run.h"

namespace qv {

class MonsterSnake;
class PageMonster;

// The hunt: an endless series of snakes, five levels to a wave and each wave stronger. A cleared level pays
// pet coins at once; the run ends when a snake reaches the bottom or the player gives up.
class Monster_manager final : public SideRun {
public:
    // The scene's, or null.
    static Monster_manager* instance() { return Scene::single<Monster_manager>(); }

    static inline int Clear_Reward = 30;
    static inline double Health_Growth = 3.0;
    static inline float Attack_Range_Mult = 1;
    static inline std::vector<int> MonsterCountPerLevel;
    static constexpr float HealthOpenScale = 0.08f;
    static constexpr int HealthOpenStageOffset = 0, LevelsPerWave = 5;
    static constexpr float LevelClearWait = 2.0f, WaveClearWait = 3.2f, UnitBodyWidth = 2.5f;

    Prefab SnakePrefab;
    std::vector<int> SegmentCountPerLevel{40, 40, 40, 40, 40};
    FIELDS_WITH(SideRun, SnakePrefab, SegmentCountPerLevel)

    static int Wave_Now();
    static int Lv_Now();
    static void setProgress(int wave, int level);
    // w × 10 + l, as the board keeps it.
    static int WaveValue() { return Wave_Now() * 10 + Lv_Now(); }
    static void RefreshBalanceFromTable();
    void Balance_Reload();
    Vexnum WaveBaseHealth_return(int wave);
    Vexnum LevelHealth_return();
    int SegmentCount_return() const;
    // The formation rows that fit the squad across the arena, at most UnitFormationRows.
    static int RowsFor(int units, float spreadWidth, int maxRows);

    bool UnitsPanicking() const;
    void Notify_UnitControlled() { _unitControlled = true; }
    Node* MonsterHead() const;
    MonsterSnake* snake() const { return _snake.get(); }
    int PetCoin_Accum() const { return _petCoinAccum; }

    void OpenStartUI();
    void CloseStartUI();
    void Game_GiveUp();
    void Bonus_Get();
    void Snake_Destroyed();
    void Snake_ReachedFloor();

private:
    void onCreate() override;
    void onDestroy() override;

    Frame frame() const override;
    void closeStartUI() override { CloseStartUI(); }
    void resetRun() override;
    int formationRows() const override;
    void pageReady() override;
    Step runStart() override;
    void sendResult(int result) override;
    void beforeRelease() override;
    void afterRelease() override;
    void refreshGauge() override;
    std::optional<Vec2> flyTarget() const override;

    void StartNextLevel();
    Step nextLevelWait(bool waveClear);
    Step armTouchExit();
    void Game_Fail();
    void StopRunSteps();
    void ShowResult();
    PageMonster* page() const;

    HealthChain health_;
    int _petCoinAccum = 0;
    bool _unitControlled = false, _bonusPaid = false;
    Ref<MonsterSnake> _snake;
    StepHandle nextLevel_, _armTouchExit;
};

} // namespace qv
