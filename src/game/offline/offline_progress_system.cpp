/*
 * Turns an absence into a result, applies it and shows it. EvaluateAndApply starts evaluate, which
 * runs the simulator behind the loading page, calls the continuation and then opens the popup. A
 * return from the background enters through EvaluateOnResume, which pays at once or stores the
 * start of the absence in pendingAnchor_ until flush finds the main page idle. payingUntil_ marks
 * a payment in progress, and SaveTimeOverride derives from both the time that a save should carry.
 */
#include "game/offline/offline_progress_system.h"

#include "game/ads/admob.h"
#include "game/adventure/relic_system.h"
#include "game/battle/boulder_manager.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/boot/time_system.h"
#include "game/boot/waits.h"
#include "game/economy/currency_system.h"
#include "game/economy/reward_system.h"
#include "game/modes/game_mode_system.h"
#include "game/offline/offline_progress_simulator.h"
#include "game/offline/popup_offline_reward.h"
#include "game/save/progression_data_model.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/ui/page_loading.h"
#include "game/ui/page_router.h"

namespace qv {
namespace {

constexpr double transitionWaitSeconds = 10;

bool gameIsUnderWay() {
    return GameRoot::LoadComplete() && Gamemanager::SaveDistributed() && Gamemanager::SaveAllowed();
}

double secondsSince(DateTime utc) {
    return (seenUtcNow() - utc).totalSeconds();
}

bool transitionOver() {
    return !GameModeSystem::IsTransitioning;
}

bool rewardsHaveLanded() {
    return Time::unscaledTime() >= GameRoot::Instance().rewardSystem().DeferredEffectEndsAt;
}

void present(const OfflineInput& before, const OfflineResult& after) {
    // Captures copies, because the popup may be filled after this call has returned.
    const auto fill = [before, after](PopupOfflineReward& popup) { popup.Reload(before, after); };
    if (ui().isOpen<PopupOfflineReward>())
        fill(*ui().GetUI<PopupOfflineReward>());
    else
        ui().OpenUI<PopupOfflineReward>(fill);
}

} // namespace

void OfflineProgressSystem::EvaluateAndApply(OfflineInput data, Callback continuation) {
    // Cleared even if nothing turns out to be owed: the continuation of RunResume takes a result
    // found here as newly paid.
    lastResult_.reset();
    _beforeData = std::move(data);
    GameRoot::Instance().start(evaluate(std::move(continuation)));
}

Step OfflineProgressSystem::evaluate(Callback continuation) {
    float elapsed = 0, absent = 0;
    if (!ComputeElapsed(_beforeData, elapsed, absent)) {
        continuation();
        co_return;
    }
    // Marks the end of the paid span before the first wait, so that leaving again during the
    // payment is measured from here.
    payingUntil_ = seenUtcNow();
    guarded("[Offline] showing the loading page", PageLoading::ShowGlobal);
    // Gives the loading page a frame to appear before the first slice takes up the thread.
    co_await nextFrame();

    const std::function<void(OfflineResult)> keep = [this](OfflineResult result) {
        lastResult_ = std::move(result);
    };
    // A failure drops the result, so no popup opens, but the steps below still run: the
    // continuation is called and the loading page goes away.
    try {
        co_await OfflineProgressSimulator::runSliced(_beforeData, elapsed, absent, keep,
                                                     LoadingFrameBudgetMs);
        OfflineProgressSimulator::ApplyToManagers(lastResult_);
    } catch (const std::exception& error) {
        logError("[Offline] the time away could not be paid: {}", error.what());
        lastResult_.reset();
    }
    // Must precede the continuation, which may save the game. With the mark still set, that save
    // would carry the old start, and the same absence would be paid again.
    payingUntil_.reset();
    continuation();
    PageLoading::HideGlobal();

    co_await nextFrame();
    if (lastResult_) present(_beforeData, *lastResult_);
    // Picks up an absence that was held while this payment was running.
    FlushPendingResume();
}

void OfflineProgressSystem::EvaluateOnResume() {
    // Time spent in an ad that is still showing is not treated as an absence.
    if (!gameIsUnderWay() || Admob::IsShowing()) return;
    // Left again in the middle of a fast-forward: only what lies beyond that one is owed.
    const DateTime leftAt = payingUntil_.value_or(UserDataSystem::Get<SystemDataModel>().LastSaveTime);
    // Stricter than the 30 seconds of ComputeElapsed: returning after 90 seconds pays nothing.
    if (leftAt.isNever() || secondsSince(leftAt) < MinResumeOfflineSeconds) return;

    // An absence already held goes first. Its start is the earlier one, so paying from there
    // covers this absence too.
    if (payingUntil_ || !IsMainIdle())
        HoldForContents(leftAt);
    else if (!pendingAnchor_.isNever())
        FlushPendingResume();
    else
        RunResume(leftAt);
}

void OfflineProgressSystem::HoldForContents(DateTime anchor) {
    // The first start is kept: left at minute 0 and again at minute 20, the player is owed from
    // minute 0.
    if (pendingAnchor_.isNever()) pendingAnchor_ = anchor;
}

void OfflineProgressSystem::RunResume(DateTime anchor) {
    EvaluateAndApply(snapshot(anchor), [this] {
        if (!lastResult_) return;
        // The round on the road was built from the old progress, so it is started again before the
        // save. Without a result neither is needed.
        if (Boulder_manager::instance)
            guarded("[Offline] restarting the round", [] { Boulder_manager::instance->Game_Start(); });
        Gamemanager::SaveGame();
    });
}

void OfflineProgressSystem::FlushPendingResume() {
    GameRoot* root = GameRoot::GetInstance();
    // A flush that is still waiting will find the anchor by itself, so a second one is not
    // started.
    if (root && !pendingAnchor_.isNever() && !_flushing.running()) _flushing = root->start(flush());
}

Step OfflineProgressSystem::flush() {
    // The transition wait is limited, the one for rewards is not. If the transition outlasts it,
    // the check below fails and the anchor stays held for a later flush.
    co_await untilOrTimeout(transitionOver, transitionWaitSeconds);
    co_await until(rewardsHaveLanded);
    // Everything is checked again, since the game may have moved on during the waits. The anchor
    // is cleared as it is handed over, so it cannot be paid twice.
    if (!pendingAnchor_.isNever() && !payingUntil_ && gameIsUnderWay() && IsMainIdle())
        RunResume(std::exchange(pendingAnchor_, {}));
}

std::optional<OfflineResult> OfflineProgressSystem::Evaluate(const OfflineInput& data) const {
    float elapsed = 0, absent = 0;
    if (!ComputeElapsed(data, elapsed, absent)) return std::nullopt;
    return OfflineProgressSimulator::Run(data, elapsed, absent);
}

OfflineInput OfflineProgressSystem::snapshot(DateTime leftAt) {
    const auto& progression = UserDataSystem::Get<ProgressionDataModel>();
    return {.LastSaveTime = leftAt,
            .Upgrade_Lv = progression.UpgradeLv,
            .Stage_Now = progression.StageNow,
            .Level_Now = progression.LevelNow,
            .Stage_Value_Max = progression.StageValueMax,
            .Money = CurrencySystem::Money(),
            .Money_Accum = CurrencySystem::Money_Accum()};
}

std::optional<DateTime> OfflineProgressSystem::SaveTimeOverride() const {
    // The payment in progress comes first: until its result is applied, a save has to point to the
    // start of that absence.
    if (payingUntil_) return _beforeData.LastSaveTime;
    if (!pendingAnchor_.isNever()) return pendingAnchor_;
    return std::nullopt;
}

bool OfflineProgressSystem::IsMainIdle() {
    return PageRouter::CurrentType == UI_type::Main && transitionOver();
}

float OfflineProgressSystem::EffectiveMaxOfflineSeconds() const {
    // The relic value counts in minutes: 30 adds 1800 seconds, raising 28800 to 30600.
    return MaxOfflineSeconds + static_cast<float>(RelicSystem::Offline_Value()) * 60;
}

bool OfflineProgressSystem::ComputeElapsed(const OfflineInput& data, float& elapsed, float& absent) const {
    elapsed = absent = 0;
    if (data.LastSaveTime.isNever()) return false;
    const auto away = static_cast<float>(secondsSince(data.LastSaveTime));
    // After 36000 seconds with a limit of 28800, elapsed is 28800 and absent 36000. A clock that
    // was set back gives a negative time, which falls below the minimum, so both stay 0.
    const float paid = std::min(away, EffectiveMaxOfflineSeconds());
    if (paid < MinOfflineSeconds) return false;
    elapsed = paid;
    absent = away;
    return true;
}

} // namespace qv
