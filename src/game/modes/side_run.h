#pragma once

#include "engine/scene/component.h"
#include "game/economy/reward.h"
#include "game/modes/side_result.h"

namespace qv {

enum class UI_type;

// The frame of a run that borrows the road's scene (Boss and Hunt): it stops the road round, turns on its
// arena, routes to its page and places the squad there, and at the end restarts the road round and lets
// the held effects play in order: the reserved interstitial, the currency flight, a big rank-up and an
// offline evaluation that waited. Between entering and leaving the mode does as it pleases.
class SideRun : public Component {
public:
    Ref<Node> Map_obj;
    // The centre of the squad's placement in the arena and its start anchor.
    Vec2 UnitSpawnPos{-100, -30};
    float UnitSpreadWidth = 22, UnitSpreadGap = 5;
    int UnitFormationRows = 3;
    // Where the camera looks from the arena's centre, and how much it shows; a half height of 0 keeps the
    // road's.
    Vec2 CameraOffset{0};
    float CameraHalfHeight = 0;
    FIELDS(Map_obj, UnitSpawnPos, UnitSpreadWidth, UnitSpreadGap, UnitFormationRows, CameraOffset,
           CameraHalfHeight, Game_Enter, Game_Exit)

    // Both refuse while a run is entering or leaving, and Game_Exit outside a run.
    void Game_Enter();
    void Game_Exit();
    // From the enter step to the exit step.
    bool InRun() const { return inRun_; }
    // A run is being entered, played or left.
    bool Busy() const { return inRun_ || leaving_.running(); }

    // The mode's result event, once a run. Codes: 1 win (Hunt: the monster arrived), 2 exit, 3 fail.
    void SendDgResult(int result);
    void Start_FailAutoExit();
    void Stop_FailAutoExit();
    SideResult& result() { return result_; }

protected:
    struct Frame {
        UI_type page;
        // Game seconds between the enter step and the run's start.
        float startWait;
        RewardType currency;
    };

    virtual Frame frame() const = 0;
    virtual void closeStartUI() = 0;
    // The run's own flags, before anything else of the entry.
    virtual void resetRun() {}
    // With the arena on, before the page opens.
    virtual void arenaReady() {}
    // With the page open, before the squad is placed.
    virtual void pageReady() {}
    virtual int formationRows() const { return UnitFormationRows; }
    // Runs after the start wait, behind the loading page; ends with StartRun, or the run never starts.
    virtual Step runStart() = 0;
    virtual void sendResult(int result) = 0;
    // Before the squad is released.
    virtual void beforeRelease() {}
    // After the squad is released: removes the enemy, hides the result panels and stops the mode's steps.
    virtual void afterRelease() {}
    // Each frame of the fight and once at the start.
    virtual void refreshGauge() {}
    // Where the held currency flies; empty for the currency bar.
    virtual std::optional<Vec2> flyTarget() const { return {}; }

    // The fight begins: `is_gaming` and the per-frame gauge step.
    void StartRun();
    void StopRunStep() { runStep_.stop(); }

private:
    Step enterStep();
    Step runStepLoop();
    Step leaveStep();
    static Node* cameraRig();
    void placeRig(std::optional<Vec2> arena);

    bool inRun_ = false;
    std::optional<float> roadHalfHeight_;
    StepHandle start_, runStep_, leaving_;
    SideResult result_;
};

} // namespace qv
