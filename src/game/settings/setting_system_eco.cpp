#include "engine/host/application.h"
#include "game/boot/follow.h"
#include "game/settings/setting_system.h"

namespace qv {

void SettingSystem::EcoMode_Change() {
    is_eco = !is_eco;
    if (is_eco) _frameRateBeforeEco = Application::targetFrameRate();
    Application::setTargetFrameRate(is_eco ? EcoFrameRate : _frameRateBeforeEco);
    // Without a camera nothing of the road is drawn.
    if (Follow::instance) setActive(Follow::instance->Camera_obj, !is_eco);
}

void SettingSystem::EcoMode_Set(bool on) {
    if (on != is_eco) EcoMode_Change();
}

} // namespace qv
