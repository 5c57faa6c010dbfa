#pragma once

namespace qv {

// Where the player stands in the main mode, straight from the save. Stages and levels count from 0, and a
// stage value is stage × 10 + level. Until the boot is complete all reads give 0 and writes do nothing.
class StageProgress {
public:
    static int Stage_Now();
    static int Level_Now();
    static int Stage_Value_Max();
    static int Rebirth_Stage_Value_Max();
    static int Rebirth_Stage_Value_Reached();
    static void setStage_Now(int stage);
    static void setLevel_Now(int level);
    static void setStage_Value_Max(int value);
    static void setRebirth_Stage_Value_Max(int value);

    static int stageValue(int stage, int level);
    static int currentStageValue() { return stageValue(Stage_Now(), Level_Now()); }
    static int bestStage() { return Stage_Value_Max() / 10; }
    static bool isReplay() { return Stage_Now() < bestStage(); }

    static void StageAdvance(int& stage, int& level);
    static void StageRetreat(int& stage, int& level);
};

} // namespace qv
