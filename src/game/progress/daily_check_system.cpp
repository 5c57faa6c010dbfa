/*
 * Hands out one gem reward per calendar date in a cycle of seven. The saved CheckNum and
 * LastCheckDate hold the whole state; queries go through CheckNum(), which first starts a finished
 * cycle over when a later date has come. TryClaim advances both values before it credits the gems
 * and raises OnClaimed.
 */
#include "game/progress/daily_check_system.h"

#include "game/boot/game_root.h"
#include "game/boot/time_system.h"
#include "game/economy/balance.h"
#include "game/economy/currency_system.h"
#include "game/economy/reward_system.h"
#include "game/online/apps_flyer_init.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/tables/define.h"

namespace qv {
namespace {

constexpr int dailyCheckGemSource = 7;

SystemDataModel& saved() {
    return UserDataSystem::Get<SystemDataModel>();
}

} // namespace

void DailyCheckSystem::Init() {
    if (saved().LastCheckDate.isNever()) {
        // Yesterday's date makes the first claim available at once.
        saved().LastCheckDate = seenLocalNow().addDays(-1);
        saved().CheckNum = 0;
    }
    RefreshBalance();
}

void DailyCheckSystem::RefreshBalance() {
    // Rewards missing from the balance leave the current list in place.
    if (const Define* define = Define::Resolve())
        if (auto values = readBalance<Balance::DailyCheck>(*define); values.DiaRewards)
            DiaRewards = std::move(*values.DiaRewards);
}

int DailyCheckSystem::CheckNum() const {
    NormalizeCycle();
    return saved().CheckNum;
}

// Only a later date: a date earlier than the last claim's comes from a clock set back or a trip west, and
// waits.
bool DailyCheckSystem::IsDateChanged() const {
    return seenLocalNow().date() > saved().LastCheckDate.date();
}

void DailyCheckSystem::NormalizeCycle() const {
    // After the seventh claim the count stays 7 for the rest of that date, so days 0 to 6 all show
    // as claimed; on the next date it returns to 0.
    if (saved().CheckNum >= CycleDays && IsDateChanged()) saved().CheckNum = 0;
}

DailyCheck_status DailyCheckSystem::GetStatus(int day) const {
    if (day < CheckNum()) return DailyCheck_status::Geted;
    return CanClaim(day) ? DailyCheck_status::Getable : DailyCheck_status::Normal;
}

int DailyCheckSystem::GetDia(int day) const {
    // Days past the end repeat the last reward: with three entries, day 5 pays entry 2.
    return DiaRewards.empty() ? 0 : DiaRewards[std::clamp(day, 0, static_cast<int>(DiaRewards.size()) - 1)];
}

bool DailyCheckSystem::TryClaim(int day, std::optional<Vec2> effectFrom) {
    if (!CanClaim(day)) return false;
    // Before the gems: crediting them may save, and that save must not hold an open claim.
    ++saved().CheckNum;
    saved().LastCheckDate = seenLocalNow().date();

    const int gems = GetDia(day);
    const Reward reward{RewardType::Dia, Vexnum(gems, Vexnum::doublePrecision)};
    GameRoot::Instance().rewardSystem().SetReward(reward, effectFrom);
    AppsFlyerInit::SendLog_GetGem(dailyCheckGemSource, gems, "g", CurrencySystem::Dia());
    OnClaimed.raise();
    return true;
}

} // namespace qv
