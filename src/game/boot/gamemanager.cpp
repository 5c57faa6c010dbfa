#include "game/boot/gamemanager.h"

#include "engine/host/application.h"
#include "game/boot/save_collector.h"
#include "game/save/user_data_system.h"
#include "services/device.h"
#include "services/services.h"

namespace qv {
namespace {

constexpr int phoneFrameRate = 60;

} // namespace

REGISTER_COMPONENT(Gamemanager)

UserDataSystem& Gamemanager::UserData() {
    static UserDataSystem registry;
    return registry;
}

void Gamemanager::SaveGame() {
    if (saveAllowed_) saveRequested_ = true;
}

bool Gamemanager::SaveGameNow() {
    if (!saveAllowed_) return false;
    // What was asked for goes with this write; a failed one is asked for again by the autosave.
    saveRequested_ = false;
    SaveCollector::CollectToModels(UserData());
    // Only a warning: the player is told, and the autosave tries again.
    try {
        UserData().Save();
        return true;
    } catch (const std::exception& error) {
        logWarning("[Gamemanager] Save failed: {}", error.what());
        return false;
    }
}

void Gamemanager::SaveGameInBackground() {
    if (!saveAllowed_) return;
    saveRequested_ = false;
    SaveCollector::CollectToModels(UserData());
    UserData().saveInBackground();
}

void Gamemanager::WriteRequestedSave() {
    if (saveRequested_) SaveGameNow();
}

void Gamemanager::PlayTime_SessionStart() {
    if (instance) instance->sessionStart_ = Time::realtime();
}

void Gamemanager::PlayTime_Flush() {
    TotalPlayTime = TotalPlayTime_Current();
    PlayTime_SessionStart();
}

float Gamemanager::TotalPlayTime_Current() {
    return instance ? TotalPlayTime + static_cast<float>(Time::realtime() - SessionStart()) : TotalPlayTime;
}

void Gamemanager::onCreate() {
    instance = this;
    if (services().device->info().platform != Platform::Other)
        Application::setTargetFrameRate(phoneFrameRate);
}

} // namespace qv
