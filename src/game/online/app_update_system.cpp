#include "game/online/app_update_system.h"

#include "game/boot/service_config.h"
#include "services/device.h"
#include "services/services.h"

namespace qv {

void AppUpdateSystem::OnClickGoToStore() {
    Device& device = *services().device;
    const ServiceConfig& config = *ServiceConfig::Instance();
    const Platform platform = device.info().platform;
    const std::string& url = platform == Platform::Ios ? config.iosStoreUrl : config.androidStoreUrl;
    if (platform == Platform::Other || url.empty())
        return logInfo("[AppUpdate] no store page on this platform");
    device.openUrl(url);
}

} // namespace qv
