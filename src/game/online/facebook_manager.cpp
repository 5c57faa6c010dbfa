#include "game/battle/boulder_manager.h"
#include "services/services.h"
#include "services/social_sdk.h"

namespace qv {
namespace {

// Starts the social SDK, and stops the game for as long as the SDK hides it.
class FacebookManager final : public Component {
    void onCreate() override {
        SocialSdk& sdk = *services().social;
        sdk.isInitialized() ? sdk.activateApp() : sdk.initialize(onInitialized, onGameShown);
    }

    static void onInitialized() {
        if (!services().social->isInitialized()) return logError("Facebook SDK 초기화 실패");
        services().social->activateApp();
        logInfo("Facebook SDK 초기화 완료");
    }

    static void onGameShown(bool shown) {
        Time::setScale(shown ? 1 : 0);
        if (shown && Boulder_manager::instance) Boulder_manager::instance->ApplyRoundSpeed();
    }
};

REGISTER_COMPONENT(FacebookManager)

} // namespace

} // namespace qv
