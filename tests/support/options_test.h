#pragma once

#include "game/settings/popup_option.h"
#include "game/ui/ui_system.h"
#include "services/service_faults.h"
#include "services/services.h"
#include "support/game_test.h"

namespace qv {

// For tests that go through the settings popup.
class OptionsTest : public GameTest {
protected:
    void openOptions() {
        ui().OpenUI<PopupOption>();
        play("wait 0.5");
    }

    // Leaves the popup open.
    void signIn(std::string_view account = "Choice0") {
        const Platform platform = options.device.platform;
        openOptions();
        player().tap(platform == Platform::Android ? "GoogleLogin"
                     : platform == Platform::Ios   ? "AppleLogin"
                                                   : "CloudLoad");
        player().tap(account);
        play("wait 3");
    }

    static ServiceFaults& faults() { return *services().faults; }
};

} // namespace qv
