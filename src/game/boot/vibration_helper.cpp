/*
 * Sends a short vibration to the device unless the loaded settings mute it.
 */
#include "game/boot/vibration_helper.h"

#include "game/boot/game_root.h"
#include "game/settings/setting_system.h"
#include "services/device.h"
#include "services/services.h"

namespace qv::VibrationHelper {
namespace {

constexpr int firstApiLevelWithAmplitude = 26;
constexpr int amplitude = 100;

} // namespace

bool Enabled() {
    const GameRoot* root = GameRoot::GetInstance();
    // The order matters: the settings are asked only once a root exists and loading is complete.
    return !root || !GameRoot::LoadComplete() || !root->settingSystem().is_Vibrate_Mute();
}

void VibrateShort(std::int64_t milliseconds) {
    if (!Enabled()) return;
    try {
        // Asked inside the try, so a failed device query is logged too. Below level 26 no
        // amplitude is passed.
        const bool hasAmplitude = GetApiLevel() >= firstApiLevelWithAmplitude;
        services().device->vibrate(milliseconds, hasAmplitude ? std::optional(amplitude) : std::nullopt);
    } catch (const std::exception& error) {
        logWarning("[Vibration] {}", error.what());
    }
}

int GetApiLevel() {
    return services().device->info().apiLevel;
}

} // namespace qv::VibrationHelper
