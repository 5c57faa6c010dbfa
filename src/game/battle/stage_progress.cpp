/*
 * Holds the player's position in the save and moves it by one level at a time, crossing into the
 * neighbouring stage where BoulderWaveTable's level count says so. StageAdvance and StageRetreat
 * change only their arguments; callers store the result.
 */
#include "game/battle/stage_progress.h"

#include "base/math.h"
#include "game/battle/boulder_wave_table.h"
#include "game/boot/game_root.h"
#include "game/save/progression_data_model.h"
#include "game/save/user_data_system.h"

namespace qv {
namespace {

using Saved = ProgressionDataModel;

int read(int Saved::*field) {
    return GameRoot::LoadComplete() ? UserDataSystem::Get<Saved>().*field : 0;
}

void write(int Saved::*field, int value) {
    if (GameRoot::LoadComplete()) UserDataSystem::Get<Saved>().*field = value;
}

} // namespace

int StageProgress::Stage_Now() {
    return read(&Saved::StageNow);
}

int StageProgress::Level_Now() {
    return read(&Saved::LevelNow);
}

int StageProgress::Stage_Value_Max() {
    return read(&Saved::StageValueMax);
}

int StageProgress::Rebirth_Stage_Value_Max() {
    return read(&Saved::RebirthStageValueMax);
}

// Only compares; the caller has to store the result.
int StageProgress::Rebirth_Stage_Value_Reached() {
    return std::max(Rebirth_Stage_Value_Max(), currentStageValue());
}

void StageProgress::setStage_Now(int stage) {
    write(&Saved::StageNow, stage);
}

void StageProgress::setLevel_Now(int level) {
    write(&Saved::LevelNow, level);
}

void StageProgress::setStage_Value_Max(int value) {
    write(&Saved::StageValueMax, value);
}

void StageProgress::setRebirth_Stage_Value_Max(int value) {
    write(&Saved::RebirthStageValueMax, value);
}

int StageProgress::stageValue(int stage, int level) {
    // Worked out in double, so that a huge stage cannot overflow int before saturate converts it.
    // Stage 3, level 2 gives 32.
    return saturate(stage * 10.0 + level);
}

void StageProgress::StageAdvance(int& stage, int& level) {
    // In a stage of five levels, level 3 goes to 4, and level 4 goes to level 0 of the next stage.
    if (level < BoulderWaveTable::LevelCountOf(stage) - 1) {
        ++level;
    } else {
        stage = saturate(stage + 1.0);
        level = 0;
    }
}

void StageProgress::StageRetreat(int& stage, int& level) {
    // Level 0 of stage 4 goes back to the last level of stage 3; the very first level stays where
    // it is.
    if (level > 0)
        --level;
    else if (stage <= 0)
        stage = level = 0;
    else
        level = BoulderWaveTable::LevelCountOf(--stage) - 1;
}

} // namespace qv
