#pragma once

#include "game/battle/round_part.h"

namespace qv {

class Boulder_Base;
class Boulder_BaseDestroyFx;
class GameSlider;

// Runs the main mode from round to round: start, win or fail, a pause, the next.
class StageFlow : public RoundPart {
public:
    // Winning this round after a rebirth asks for a store review.
    static constexpr int ReviewStage = 0, ReviewWave = 2;

    Ref<Boulder_Base> Base;
    Ref<Boulder_BaseDestroyFx> BaseDestroyFx;
    int FailRetreatLevels = 1;
    // The factor on the pause between replayed rounds.
    float ClearedStageTransitionScale = 0.4f;

    // Abandons a pending restart.
    void Game_Start();
    void Start_Content();
    void Game_Win();
    void Game_Fail();
    // Leaves the battle flag as it is.
    void Game_Exit();
    void Rebirth_Reset();
    void Reload_Map();

    void Base_Hit(Boulder* boulder);
    void Base_Destroy_Reset();
    // From the crash until the house is rebuilt.
    bool baseFailPending() const { return baseFailPending_; }

    // Null while there is no main page.
    static GameSlider* gauge();

private:
    void beginRound();
    void freezeRound(float gaugeValue);
    void advanceProgress();
    void recordBest(int clearedStage, int clearedLevel) const;
    void Base_Destroy_Fail(Vec2 hitSource);
    void Base_Fail_Now();
    void noteFirstFail() const;
    Step Loading_Then_Start(bool showLoading);
    void endRestart();

    StepHandle houseFalling_, restart_;
    bool baseFailPending_ = false, restartShowsLoading_ = false;
    bool pendingGameSkipUI_ = false, pendingReview_ = false;
    int trackingStageValue_ = -1, stageTryCount_ = 0;

    FIELDS(Base, BaseDestroyFx, FailRetreatLevels, ClearedStageTransitionScale)
};

} // namespace qv
