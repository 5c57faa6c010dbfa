#pragma once

#include "base/event.h"
#include "engine/motion/step.h"
#include "game/offline/offline_result.h"

namespace qv {

// Pays for the time that the game was closed or in the background, measured on the device's UTC clock.
class OfflineProgressSystem {
public:
    static constexpr double LoadingFrameBudgetMs = 60;
    static constexpr float MinOfflineSeconds = 30;

    float MaxOfflineSeconds = 28800;
    float MinResumeOfflineSeconds = 120;

    // The continuation runs once: after the result is applied, or at once when there is nothing to pay.
    void EvaluateAndApply(OfflineInput data, Callback continuation);
    // Off the idle main page, the absence is held for FlushPendingResume.
    void EvaluateOnResume();
    void FlushPendingResume();
    // What would be paid; changes nothing.
    std::optional<OfflineResult> Evaluate(const OfflineInput& data) const;
    // The running game, as if it had been left at that time.
    static OfflineInput snapshot(DateTime leftAt);

    // The start of an absence that is not paid yet. Saves carry it as their time, so a kill does not lose it.
    std::optional<DateTime> SaveTimeOverride() const;
    static bool IsMainIdle();
    float EffectiveMaxOfflineSeconds() const;
    bool ComputeElapsed(const OfflineInput& data, float& elapsed, float& absent) const;

    const std::optional<OfflineResult>& LastResult() const { return lastResult_; }
    DateTime PendingAnchor() const { return pendingAnchor_; }

private:
    Step evaluate(Callback continuation);
    Step flush();
    void HoldForContents(DateTime anchor);
    void RunResume(DateTime anchor);

    OfflineInput _beforeData;
    std::optional<OfflineResult> lastResult_;
    DateTime pendingAnchor_;
    // While a fast-forward runs, the moment up to which it pays.
    std::optional<DateTime> payingUntil_;
    StepHandle _flushing;
};

} // namespace qv
