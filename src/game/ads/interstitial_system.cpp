/*
 * Gates, shows and counts interstitial ads. Show() asks CanShow() first, and the ad's callback
 * calls CountUp() only if the ad was really shown, which raises the saved count and starts the
 * cooling time. A reserved place takes the same path once ShowReserved() picks it up.
 */
#include "game/ads/interstitial_system.h"

#include "engine/scene/time.h"
#include "game/ads/admob.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/stage_progress.h"
#include "game/boot/time_system.h"
#include "game/online/server_config_system.h"
#include "game/save/array_repair.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/shop/shop_system.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace qv {
namespace {

SavedArray<int>& counts() {
    return UserDataSystem::Get<SystemDataModel>().InterDailyCounts;
}

// 1-based, from the best stage reached.
int mainStage() {
    // Ten stage values make one main stage: 25 gives 2 + 1 = 3. Without a manager the 0 fails
    // against any positive minimum.
    return Boulder_manager::instance ? StageProgress::Stage_Value_Max() / 10 + 1 : 0;
}

} // namespace

void InterstitialSystem::Init() {
    repairArray(counts(), PlaceCount);
}

bool InterstitialSystem::CanShow(InterPlace place) {
    if (!Admob::instance || ShopSystem::Is_Remove_AD_forced() || ShopSystem::Is_Remove_AD_All()) return false;
    if (mainStage() < ServerConfigSystem::InterStageMin()) return false;
    const int coolTime = ServerConfigSystem::InterCooltime();
    // A cooling time of 0 or less switches this test off, and an ad may show again once exactly
    // that many seconds have passed.
    if (coolTime > 0 && !_lastShownUtc.isNever() && (seenUtcNow() - _lastShownUtc).totalSeconds() < coolTime)
        return false;
    const int placeLimit = ServerConfigSystem::InterDailyCnt(place);
    if (placeLimit < 1 || Count(place) >= placeLimit) return false;
    return CountWhole() < ServerConfigSystem::InterDailyCntWhole();
}

void InterstitialSystem::Show(InterPlace place, const Callback& onClosed) {
    if (!CanShow(place)) {
        if (onClosed) onClosed();
        return;
    }
    Admob::instance->ShowInterstitialAd([place, onClosed](bool shown) {
        if (shown) CountUp(place);
        if (onClosed) onClosed();
    });
}

void InterstitialSystem::ShowReserved(const Callback& onClosed) {
    // The reservation is emptied before Show() runs, so a refused ad is not tried again and a
    // place reserved from the callback is kept.
    if (const auto place = std::exchange(_reserved, std::nullopt)) return Show(*place, onClosed);
    if (onClosed) onClosed();
}

void InterstitialSystem::OnDailyReset() {
    std::ranges::fill(counts(), 0);
}

int InterstitialSystem::Count(InterPlace place) {
    return counts().valueOr(static_cast<int>(place), 0);
}

// Summed wide, so that a damaged save cannot overflow it.
int InterstitialSystem::CountWhole() {
    const std::int64_t sum = std::accumulate(counts().begin(), counts().end(), std::int64_t{0});
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

void InterstitialSystem::CountUp(InterPlace place) {
    // A place outside the saved counts is neither counted nor starts the cooling time.
    if (!counts().hasIndex(static_cast<int>(place))) return;
    ++counts()[static_cast<int>(place)];
    _lastShownUtc = seenUtcNow();
}

} // namespace qv
