/*
 * Pays a side run's reward, fills its result panel and keeps the state that stops a payment or
 * report from happening twice. A run begins with Reset, then PayResult or HoldBonus stores the
 * bonus, and ClaimBonus or DropBonus empties it again. Ad-removal owners take the other branch
 * throughout: they receive everything at once and nothing stays pending.
 */
#include "game/modes/side_result.h"

#include "base/log.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/economy/ad_reward_balance.h"
#include "game/economy/currency_system.h"
#include "game/economy/reward_system.h"
#include "game/online/apps_flyer_init.h"
#include "game/shop/shop_system.h"

#include <fmt/format.h>

namespace qv {
namespace {

void setText(Text* label, std::string_view text) {
    if (label) label->setText(text);
}

int balanceOf(RewardType currency) {
    // Every currency except PetCoin reports the Dia balance.
    return currency == RewardType::PetCoin ? CurrencySystem::PetCoin() : CurrencySystem::Dia();
}

} // namespace

bool SideResult::EndRun() {
    // Reading and clearing in one step means a second call in the same run gets false.
    return std::exchange(Gamemanager::is_gaming, false);
}

bool SideResult::Owner() {
    return ShopSystem::Is_Remove_AD_Reward();
}

void SideResult::Grant(RewardType currency, int amount, bool full, int useType, std::string_view letter) {
    if (amount <= 0) return;
    if (GameRoot::GetInstance())
        GameRoot::Instance().rewardSystem().SetRewardDeferredEffect(
            {currency, Vexnum(amount)}, full ? RewardEffectSize::Full : RewardEffectSize::Small);
    // The reward has been handed over by now, so a failing report is logged and does not interrupt
    // the result flow.
    try {
        AppsFlyerInit::SendLog_GetGem(useType, amount, letter, balanceOf(currency));
    } catch (const std::exception& error) {
        logWarning("[AppsFlyer] m_get_gem log failed: {0}", error.what());
    }
}

void SideResult::Fill(const ResultPanelParts& parts, int paidNow, int withBonus, int mult, int bonusAmount,
                      std::string_view noAdsFormat) {
    const bool owner = Owner();
    setText(parts.reward, std::to_string(paidNow));
    setText(parts.bonus, std::to_string(withBonus));
    setText(parts.badge, AdRewardBalance::Badge(mult));
    // The format is known only at run time, so a malformed one throws here instead of failing the
    // build.
    if (!noAdsFormat.empty()) setText(parts.noAdsText, fmt::format(fmt::runtime(noAdsFormat), bonusAmount));
    setActive(parts.bonusOffer, !owner);
    setActive(parts.noAds, owner);
    setActive(parts.exitButton, !owner);
}

void SideResult::Reset() {
    pending_.reset();
    resultSent_ = false;
    StopAutoExit();
}

int SideResult::PayResult(const SideRunPay& pay) {
    HoldBonus(pay);
    const bool owner = Owner();
    // With base 50 and bonus 100, an owner gets 150 now; anyone else gets 50 and keeps 100
    // pending.
    const int now = owner ? pay.base + pay.bonus : pay.base;
    Grant(pay.currency, now, owner, pay.useType, pay.letter);
    return now;
}

void SideResult::HoldBonus(const SideRunPay& pay) {
    InterstitialSystem::Reserve(pay.place);
    // An owner has been paid in full: a later bonus call must not pay again.
    if (Owner())
        pending_.reset();
    else
        pending_ = pay;
}

bool SideResult::ClaimBonus() {
    // A flagged bonus of 0 passes: it is used up, cancels the interstitial and returns true,
    // though Grant pays nothing. An unflagged 0 returns false and stays pending.
    if (!pending_ || (!pending_->flagged && pending_->bonus < 1)) return false;
    const SideRunPay pay = *std::exchange(pending_, std::nullopt);
    InterstitialSystem::Cancel();
    Grant(pay.currency, pay.bonus, true, pay.useType, pay.letter);
    return true;
}

void SideResult::DropBonus() {
    pending_.reset();
    InterstitialSystem::Cancel();
}

bool SideResult::TakeResultEvent() {
    return !std::exchange(resultSent_, true);
}

void SideResult::StartAutoExit(Component& host, Callback exit) {
    StopAutoExit();
    autoExit_ = host.afterReal(FailAutoExitDelay, [this, exit = std::move(exit)] {
        // The handle is cleared first because the exit callback may call StopAutoExit, which would
        // otherwise stop the step that is running it.
        autoExit_ = {};
        exit();
    });
}

void SideResult::StopAutoExit() {
    autoExit_.stop();
    autoExit_ = {};
}

} // namespace qv
