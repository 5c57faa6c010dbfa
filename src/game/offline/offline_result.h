#pragma once

#include "base/date.h"
#include "base/vexnum.h"

namespace qv {

// The game as it was left. Stages and levels count from 0.
struct OfflineInput {
    // UTC.
    DateTime LastSaveTime;
    // By Upgrade_type.
    std::vector<int> Upgrade_Lv;
    int Stage_Now = 0, Level_Now = 0, Stage_Value_Max = 0;
    Vexnum Money, Money_Accum;
};

// The game after the time away.
struct OfflineResult {
    // The time that was paid, and the whole absence.
    float ElapsedSeconds = 0, AbsentSeconds = 0;
    // The gain is negative when the upgrades cost more than was earned.
    Vexnum MoneyGained, MoneyFinal, MoneyAccumFinal;
    int PowerLv = 0, MoneyLv = 0, AtkSpeedLv = 0;
    int PowerLvGained = 0, MoneyLvGained = 0, AtkSpeedLvGained = 0;
    int StageNow = 0, LevelNow = 0, StageValueMax = 0;
    int StagesCleared = 0;

    static std::string FormatTime(float seconds);
    bool IsCapped() const { return AbsentSeconds > ElapsedSeconds + 1; }
    std::string AbsentTimeString() const { return FormatTime(AbsentSeconds); }
    std::string ElapsedTimeString() const { return FormatTime(ElapsedSeconds); }
    std::string AbsentSummaryString() const;
    std::string StageLevelString() const;
};

} // namespace qv
