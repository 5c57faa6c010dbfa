/*
 * Turns the outcome of an absence into English text: FormatTime keeps the two largest units, and
 * the summary mentions the paid time only when it fell short of the absence.
 */
#include "game/offline/offline_result.h"

#include "base/math.h"

#include <fmt/core.h>

namespace qv {

std::string OfflineResult::FormatTime(float seconds) {
    const int whole = saturate(seconds);
    // 3725 seconds give 1 hour and 62 % 60 = 2 minutes, shown as "1h 2m".
    const int hours = whole / 3600, minutes = whole / 60 % 60;
    if (hours > 0) return fmt::format("{}h {}m", hours, minutes);
    if (minutes > 0) return fmt::format("{}m {}s", minutes, whole % 60);
    return fmt::format("{}s", whole);
}

std::string OfflineResult::AbsentSummaryString() const {
    const std::string away = fmt::format("You were away for {}.", AbsentTimeString());
    return IsCapped() ? fmt::format("{} (Rewards capped at {})", away, ElapsedTimeString()) : away;
}

std::string OfflineResult::StageLevelString() const {
    return fmt::format("Stage {} - Lv.{}", StageNow, LevelNow);
}

} // namespace qv
