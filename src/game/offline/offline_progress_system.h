#pragma once

#include "base/date.h"
#include "base/event.h"
#include "base/vexnum.h"

namespace qv {

struct OfflineInput {
DateTime LastSaveTime;
std::vector<int> Upgrade_Lv;
int Stage_Now = 0;
int Level_Now = 0;
int Stage_Value_Max = 0;
Vexnum Money;
Vexnum Money_Accum;
};

class OfflineProgressSystem {
public:
    void EvaluateAndApply(OfflineInput, Callback continuation) { continuation(); }
    void EvaluateOnResume() {}
    void FlushPendingResume() {}
    std::optional<DateTime> SaveTimeOverride() const { return std::nullopt; }
};

} // namespace qv
