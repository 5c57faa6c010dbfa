#pragma once

#include "engine/motion/step.h"
#include "game/ads/interstitial_system.h"
#include "game/economy/reward.h"

#include <optional>
#include <string_view>

namespace qv {

class Component;
class Node;
class Text;

// What one side run's result pays: the base at once, and `bonus` more after a watched ad.
struct SideRunPay {
    RewardType currency = RewardType::Dia;
    int base = 0, bonus = 0;
    // The "m_get_gem" report's use type and currency letter.
    int useType = 0;
    std::string_view letter = "g";
    InterstitialSystem::InterPlace place = InterstitialSystem::InterPlace::Boss;
    // A win's bonus is pending as such, and a watched ad spends it even when it comes to nothing; an
    // amount below 1 (the hunt's, the mine's) is no bonus at all.
    bool flagged = true;
};

// The labels and elements of one result overlay; any of them may be missing.
struct ResultPanelParts {
    Text *reward = nullptr, *bonus = nullptr, *badge = nullptr, *noAdsText = nullptr;
    Node *bonusOffer = nullptr, *noAds = nullptr, *exitButton = nullptr, *badgeElement = nullptr;
};

// The part of a side run's result that every mode shares: the result handled once, the reward paid once,
// the bonus held for one watched ad (never for an owner of ad removal, who was paid in full), the result
// event sent once and the failed run's auto-exit.
class SideResult {
public:
    // Real seconds after which a failed run leaves by itself.
    static constexpr float FailAutoExitDelay = 10;

    // Clears `Gamemanager::is_gaming`; false when it was already clear, so that a result is handled once.
    static bool EndRun();
    static bool Owner();
    static void Grant(RewardType currency, int amount, bool full, int useType, std::string_view letter);
    static void Fill(const ResultPanelParts& parts, int paidNow, int withBonus, int mult, int bonusAmount,
                     std::string_view noAdsFormat = {});

    // A new run: nothing pending, no event sent, no auto-exit.
    void Reset();
    // Pays the result's base (an owner the base and bonus) and reserves the mode's interstitial. Returns the
    // amount paid now.
    int PayResult(const SideRunPay& pay);
    // For a mode that paid as it went: holds its bonus (none for an owner, who was paid in full) and
    // reserves the interstitial.
    void HoldBonus(const SideRunPay& pay);
    // Pays the pending bonus, at most once, and drops the interstitial. False when none was pending.
    bool ClaimBonus();
    // A failed run drops its bonus and its interstitial.
    void DropBonus();
    bool bonusPending() const { return pending_.has_value(); }
    int pendingBonus() const { return pending_ ? pending_->bonus : 0; }

    // True the first time in a run.
    bool TakeResultEvent();
    bool resultSent() const { return resultSent_; }

    void StartAutoExit(Component& host, Callback exit);
    void StopAutoExit();
    bool autoExitRunning() const { return autoExit_.running(); }

private:
    std::optional<SideRunPay> pending_;
    bool resultSent_ = false;
    StepHandle autoExit_;
};

} // namespace qv
