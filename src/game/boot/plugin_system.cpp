#include "game/boot/plugin_system.h"

#include "game/online/ks_analytics_prop.h"
#include "game/online/ks_firebase_data_prop.h"
#include "game/online/ks_platform_login_prop.h"

#include <utility>

namespace qv {

PluginSystem::PluginSystem()
    : analytics_(std::make_unique<KsAnalyticsProp>()), login_(std::make_unique<KsPlatformLoginProp>()),
      data_(std::make_unique<KsFirebaseDataProp>()) {}

PluginSystem::~PluginSystem() = default;

void PluginSystem::Init() {
    if (std::exchange(initialized_, true)) return;
    data_->Init();
}

void PluginSystem::Update() {
    login_->Update();
}

} // namespace qv
