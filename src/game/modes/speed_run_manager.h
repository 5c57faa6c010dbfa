#pragma once

#include "base/vexnum.h"
#include "engine/scene/scene.h"
#include "game/battle/challenge_round.h"
#include "game/modes/game_mode.h"
#include "game/modes/side_result.h"

namespace qv {

class PageSpeedRun;

struct ChallengeBalance {
    // Gems for a won stage.
    int Clear_Dia = 30;
    // Health and money factor per stage; the last repeats.
    std::vector<float> BoulderHp{1.11f};
};

// The Challenge: a ladder of stages on the main road, each one boulder with a whole stage's health and
// money. Breaking it climbs the ladder and pays gems; letting it reach the house fails the run, which then
// leaves by itself.
class SpeedRun_manager final : public Component, public IGameMode {
public:
    // The scene's, or null.
    static SpeedRun_manager* instance() { return Scene::single<SpeedRun_manager>(); }
    static constexpr std::string_view ScaleKey = "speedrun_boulder_scale";
    static constexpr float DefaultBoulderScale = 4;

    ChallengeBalance Balance;
    ChallengeRoundSettings Round;
    Ref<Node> Spawn_trans;
    int StageCount_Now = 0, StageCount_Max = 0;
    FIELDS(Spawn_trans, Game_Enter, Game_Exit)

    // 0-based: the next stage to play. Reads 0 and ignores writes before the boot has completed.
    static int Stage_Now();
    static void setStage_Now(int stage);
    static const ChallengeBalance& Bal();
    static int Clear_Dia() { return Bal().Clear_Dia; }
    static int Clear_Dia_Total();
    static int ClearRewardTotal() { return Clear_Dia_Total(); }
    static float BoulderHp(int stage) { return Pick(Bal().BoulderHp, stage, 1.11f); }
    static void RefreshBalanceFromTable();
    static float BoulderScale(int crackStep) { return Pick(boulderScales_, crackStep, DefaultBoulderScale); }
    static bool BoulderShrinks() { return boulderScales_.size() > 1; }
    // The fallback for an empty list, else the entry at the index clamped to the list, at least 0.0001.
    static float Pick(const std::vector<float>& list, int index, float fallback);
    static Vexnum Challenge_TotalHealth(int stage) { return stageTotal(stage, true); }
    static Vexnum Challenge_TotalMoney(int stage) { return stageTotal(stage, false); }

    void OpenStartUI();
    void CloseStartUI();
    void Game_Enter();
    void Game_Exit();
    void OnClick_Bonus();
    void Bonus_Get();
    void Challenge_Destroyed();
    void Challenge_Fail();
    // From the batch until the result; a run that was left is over.
    bool Playing() const { return playing_; }
    SideResult& result() { return result_; }

    ModeConfig Config() const override;
    Step Enter_Content() override;
    void Start_Content() override;
    void Exit_Content() override;

private:
    static Vexnum stageTotal(int stage, bool health);
    void onCreate() override;
    void onDestroy() override;
    void Game_Win();
    Step barStep();
    Step showWin();
    void SendDgResult(int result);
    PageSpeedRun* page() const;
    void reloadBars(std::optional<float> value, std::optional<float> danger) const;

    static inline std::vector<float> boulderScales_;
    int _playedStage = 0;
    bool playing_ = false;
    SideResult result_;
    StepHandle bars_, winDelay_;
};

} // namespace qv
