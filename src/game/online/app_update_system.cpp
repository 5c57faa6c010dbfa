/*
 * Compares the installed version with two versions from Remote Config and opens at most one popup
 * per check. CheckForUpdate chains defaults, fetch and activation through callbacks, and Evaluate
 * then reads the values and decides. _isChecking spans the whole chain, so a second check cannot
 * start within it.
 */
#include "game/online/app_update_system.h"

#include "base/format.h"
#include "game/boot/game_root.h"
#include "game/boot/kestrova_native.h"
#include "game/boot/service_config.h"
#include "game/online/firebase_manager.h"
#include "game/ui/popup_update.h"
#include "game/ui/ui_system.h"
#include "services/device.h"
#include "services/remote_config.h"
#include "services/services.h"

namespace qv {
namespace {

std::vector<int> versionParts(std::string_view version) {
    std::vector<int> parts;
    // Empty text reads as "0", and "1. 4.x" gives 1, 4 and 0.
    for (std::string_view part : split(version.empty() ? "0" : version, '.'))
        parts.push_back(parseInt(trim(part)).value_or(0));
    return parts;
}

template <class Popup>
void openUpdatePopup(const std::string& latest) {
    if (!GameRoot::GetInstance()) return;
    // Captured by copy, so the callback does not depend on the caller's string.
    ui().OpenUI<Popup>([latest](Popup& popup) { popup.Set(latest); });
}

} // namespace

void AppUpdateSystem::CheckForUpdate() {
    if (_isChecking) return logInfo("[AppUpdate] 이미 검사 중입니다.");
    // Returns before the flag is set, so a later call can still check.
    if (!FirebaseManager::IsReady) return logInfo("[AppUpdate] Firebase 미준비 — 업데이트 검사 스킵");

    // Stays true until the last callback. The callbacks hold `this`, so the system must outlive
    // the check.
    _isChecking = true;
    RemoteConfig& config = *services().remoteConfig;
    // No ordinary version is older than 0.0.0, so these defaults alone open no popup.
    const std::map<std::string, RemoteConfig::Value> defaults{
        {KEY_MIN_VERSION, std::string("0.0.0")},
        {KEY_LATEST_VERSION, std::string("0.0.0")},
        {KEY_UPDATE_ENABLED, true},
    };
    // Each step follows the last however it went, so that a check always ends.
    config.setDefaults(defaults, [this, &config](Outcome) {
        config.fetch(CacheExpirationHours * 3600, [this, &config](Outcome fetched) {
            if (fetched != Outcome::Succeeded)
                logWarning("[AppUpdate] Remote Config fetch 실패 → 기본값/이전값으로 진행");
            config.activate([this](Outcome) {
                guarded("[AppUpdate] the check failed", [this] { Evaluate(); });
                // Outside the guarded call, so that a failed evaluation does not block later
                // checks.
                _isChecking = false;
            });
        });
    });
}

void AppUpdateSystem::Evaluate() {
    const RemoteConfig& config = *services().remoteConfig;
    if (!config.valueFlag(KEY_UPDATE_ENABLED))
        return logInfo("[AppUpdate] 업데이트 검사 비활성화됨(update_check_enabled=false)");

    const std::string current = services().device->info().appVersion;
    const std::string min = config.valueText(KEY_MIN_VERSION);
    const std::string latest = config.valueText(KEY_LATEST_VERSION);
    logInfo("[AppUpdate] current={}, min={}, latest={}", current, min, latest);
    // The minimum goes first, because a version below it is usually below the latest too: 1.2.0
    // with a minimum of 1.3.0 and a latest of 1.4.0 must get the forced popup. Either popup shows
    // the latest version.
    if (CompareVersions(current, min) < 0) {
        logInfo("[AppUpdate] 필수 업데이트 필요 (신규 버전 {})", latest);
        ShowForcedUpdate(latest);
    } else if (CompareVersions(current, latest) < 0) {
        logInfo("[AppUpdate] 권장 업데이트 안내 (신규 버전 {})", latest);
        ShowRecommendedUpdate(latest);
    } else {
        logInfo("[AppUpdate] 최신 버전입니다. 업데이트 불필요.");
    }
}

void AppUpdateSystem::ShowForcedUpdate(const std::string& newVersion) {
    openUpdatePopup<PopupUpdateForced>(newVersion);
}

void AppUpdateSystem::ShowRecommendedUpdate(const std::string& newVersion) {
    openUpdatePopup<PopupUpdateRecommend>(newVersion);
}

int AppUpdateSystem::CompareVersions(std::string_view a, std::string_view b) {
    const std::vector<int> left = versionParts(a), right = versionParts(b);
    // The first part that differs decides, compared as a number: 1.10 is newer than 1.9. Missing
    // parts count as 0, so 1.2 equals 1.2.0.
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        const int x = i < left.size() ? left[i] : 0, y = i < right.size() ? right[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

void AppUpdateSystem::OnClickGoToStore() {
    Device& device = *services().device;
    const ServiceConfig& config = ServiceConfig::get();
    switch (device.info().platform) {
    case Platform::Ios:
        // The iOS link is built from this id, so without one there is no page to open.
        if (config.iosAppId.empty()) return logWarning("[AppUpdate] no App Store id is configured");
        return KestrovaNative::OpenURL(formatText(config.iosStoreUrl, config.iosAppId));
    case Platform::Android:
        return KestrovaNative::OpenURL(formatText(config.androidStoreUrl, config.packageId));
    case Platform::Other: return logInfo("[AppUpdate] 에디터/기타 플랫폼: 스토어 이동 생략");
    }
}

} // namespace qv
