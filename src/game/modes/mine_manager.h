#pragma once

#include "engine/assets/sprite.h"
#include "engine/scene/scene.h"
#include "game/battle/mine_round.h"
#include "game/modes/game_mode.h"
#include "game/modes/side_result.h"

namespace qv {

class PageMine;

// The Mine: a ticketed run on the road, fed stage by stage with rocks and gem ores. Each break adds its gems
// to the score; the round ends after the last stage, when a timed round runs out or when the squad is down,
// and pays the gathered gems, floored, with the rewarded-ad bonus.
class Mine_manager final : public Component, public IGameMode {
public:
    // The scene's, or null.
    static Mine_manager* instance() { return Scene::single<Mine_manager>(); }
    static constexpr int TicketMax = 2, TicketMaxWithPack = 6;

    Sprite Map_BG;
    int Map_BoulderArt = 0;
    Ref<Node> Spawn_trans;
    // The open sky of the road, which a mine has not.
    Ref<Node> Sky_obj;
    // Softer rocks than the built-in stages, so that a squad of the stage where the Mine opens breaks the
    // first stage whole; the catch-up rule is on, and pays 1.25 times the gems of a squad that catches a
    // quarter of the rocks.
    MineRoundSettings Round{.Stages = SceneStages(), .CatchupThreshold = 0.5f, .CatchupMaxMult = 0.5f};
    float Dia_Score = 0;
    int Stage_Cleared = 0, Stage_Break = 0;
    float GameTime_Now = 0;
    int Break_Count = 0, Miss_Count = 0;
    int Reward_Value = 0;
    FIELDS(Map_BG, Map_BoulderArt, Spawn_trans, Sky_obj, Game_Enter, Game_Exit)

    // The built-in stages with rocks and ores of 3, 6, 9 and 12 hits.
    static std::vector<MineStageSettings> SceneStages();

    // Tickets used since the last daily reset. Reads 0 and ignores writes before the boot has completed.
    static int TicketUse_Count();
    static void setTicketUse_Count(int used);
    static int Ticket_MaxCount_return();
    static bool ShouldAlert_return();
    void OnDailyReset();

    void OpenStartUI();
    void CloseStartUI();
    // The Mine pack raises the tickets that the start popup shows.
    void ReloadStartUIIfOpen();
    void Game_Enter();
    void Game_Exit();
    void Bonus_Get();
    void OnClick_Bonus();

    // From the road and the squad; ignored once play has stopped.
    void Mine_Destroyed(float gemValue);
    void Mine_Missed();
    void Mine_AllUnitsDown();

    const std::vector<MineStageSettings>& StageList() const;
    const MineStageSettings& Stage_Now() const;
    static int Stage_TotalOf(const MineStageSettings* stage);
    int Stage_TotalMax() const;
    float Stage_PoolRateMax() const;
    static float Stage_GemSupply(const MineStageSettings& stage);
    static float Stage_HitsNeeded(const MineStageSettings& stage);
    static float Stage_InflowHp(const MineStageSettings& stage);
    int Round_Goal() const;
    float Round_GemTotal() const;
    float Round_Progress() const;
    float Catch_Ratio() const;
    // 1 unless the catch-up rule is on and fewer than its threshold were caught.
    float Catchup_Mult() const;
    bool Timed() const { return Round.Duration > 0.01f; }
    float GameTime_Max() const { return std::max(Round.Duration, 0.01f); }
    int Stage_Count() const { return static_cast<int>(StageList().size()); }
    int Stage_Num() const { return _stageIndex + 1; }
    float SettledGem() const { return _settledGem; }
    // The bonus of the shown result, until it is paid or dropped; never any for an owner of ad removal.
    int BonusPending() const { return result_.pendingBonus(); }
    // From the batch until the end of the round.
    bool Playing() const { return playing_; }
    SideResult& result() { return result_; }

    ModeConfig Config() const override;
    Step Enter_Content() override;
    void Start_Content() override;
    void Exit_Content() override;

private:
    void onCreate() override;
    void onDestroy() override;
    Step roundStep();
    Step drain(bool last);
    // One frame of the mode's clock; false once play has stopped or a timed round has no time left.
    bool tick();
    bool timeLeft() const { return !Timed() || GameTime_Now > 0; }
    void Game_End();
    void fillResult(int paidNow, int bonus);
    void SendDgResult(int result);
    void Slider_Reload() const;
    PageMine* page() const;

    static inline std::vector<MineStageSettings> _stageFallback;
    int _stagesFedBefore = 0, _stageIndex = 0;
    float _settledGem = 0;
    bool playing_ = false;
    SideResult result_;
    StepHandle round_;
};

} // namespace qv
