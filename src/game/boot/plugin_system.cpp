/*
 * Owns the analytics, login and data props, starts the data prop and the social SDK once, and
 * passes each Update on to the login prop.
 */
#include "game/boot/plugin_system.h"

#include "game/online/ks_analytics_prop.h"
#include "game/online/ks_firebase_data_prop.h"
#include "game/online/ks_platform_login_prop.h"
#include "services/services.h"
#include "services/social_sdk.h"

#include <utility>

namespace qv {

PluginSystem::PluginSystem()
    : analytics_(std::make_unique<KsAnalyticsProp>()), login_(std::make_unique<KsPlatformLoginProp>()),
      data_(std::make_unique<KsFirebaseDataProp>()) {}

PluginSystem::~PluginSystem() = default;

void PluginSystem::Init() {
    // The flag is set before the work, so a repeated call returns even while the SDK is still
    // starting.
    if (std::exchange(initialized_, true)) return;
    data_->Init();

    SocialSdk& social = *services().social;
    if (social.isInitialized()) return social.activateApp();
    // Captures this, so the system must outlive the SDK's start. Finishing may mean failure, hence
    // the second look at isInitialized.
    const auto onFinished = [this, &social] {
        IsInitFacebook = social.isInitialized();
        if (IsInitFacebook) social.activateApp();
    };
    social.initialize(onFinished, [](bool) {});
}

void PluginSystem::Update() {
    login_->Update();
}

} // namespace qv
