#pragma once

#include "game/save/data_model.h"
#include "game/save/saved_array.h"

namespace qv {

// Stages and levels count from 0. A stage value is stage × 10 + level.
struct ProgressionDataModel : RootDataModel<ProgressionDataModel> {
    static constexpr std::string_view key = "ProgressionDataModel";

    SavedArray<int> UpgradeLv;
    SavedArray<int> RebirthUpgradeLv;
    int RebirthCount = 0;
    int UpgradeRebirthUseCount = 0;
    int StageNow = 0;
    int LevelNow = 0;
    int StageValueMax = 0;
    std::vector<std::string> SentWaveRatios;
    int SpeedrunStageNow = 0;
    int BossStage = 0;
    int WaveNow = 0;
    int LvNow = 0;
    // Seconds left.
    float MoneyBuffTime = 0;
    float PowerBuffTime = 0;
    int RebirthStageValueMax = 0;
    int UpgradeRebirthIapUseCount = 0;
    int MineBestReward = 0;
    // A bought boost that no rebirth has spent yet.
    bool UpgradeRebirthIapOwed = false;
};

} // namespace qv
