#pragma once

#include "base/event.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace qv {

enum class DailyCheck_status { Normal, Getable, Geted };

// Gems for visiting: one claim on each of the device's calendar dates. A missed day breaks nothing.
class DailyCheckSystem {
public:
    static constexpr int CycleDays = 7;

    std::vector<int> DiaRewards;
    Event<> OnClaimed;

    void Init();
    void RefreshBalance();

    // The day of the next claim, from 0. CycleDays for the rest of the date on which a cycle ended.
    int CheckNum() const;
    bool IsDateChanged() const;
    bool HasClaimable() const { return CanClaim(CheckNum()); }
    bool CanClaim(int day) const { return day == CheckNum() && IsDateChanged(); }
    DailyCheck_status GetStatus(int day) const;
    int GetDia(int day) const;

    bool TryClaim(int day, std::optional<glm::vec2> effectFrom = {});
    void DebugRewindOneDay();

private:
    void NormalizeCycle() const;
};

} // namespace qv
