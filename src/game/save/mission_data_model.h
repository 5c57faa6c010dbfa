/*
 * Holds the saved mission season: reward level and experience, progress counters, pass flags,
 * dates and claimed rewards.
 */
#pragma once

#include "base/date.h"
#include "game/save/data_model.h"
#include "game/save/saved_array.h"

namespace qv {

struct MissionDataModel : RootDataModel<MissionDataModel> {
    static constexpr std::string_view key = "MissionDataModel";

    int RewardLv = 0;
    int RewardExp = 0;
    int SeasonNum = 0;
    int TreeCountValue = 0;
    int StageClearValue = 0;
    int RebirthValue = 0;
    int PlayMineValue = 0;
    bool IsSeasonStart = false;
    bool IsVip = false;
    bool IsLuxury = false;
    // Both local.
    DateTime SeasonEndDate;
    DateTime MissionStartDate;
    // One flag per mission.
    SavedArray<bool> ExpGet;
    // Kept apart from ExpGet, so that claiming one leaves the other open.
    SavedArray<bool> ExpGetLuxury;
    // One flag per pass level.
    SavedArray<bool> NormalRewardGet;
    // Likewise separate from NormalRewardGet, at the same pass level.
    SavedArray<bool> EpicRewardGet;
};

} // namespace qv
