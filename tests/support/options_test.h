/*
 * Drives the settings popup as a player would, tapping named buttons from the lobby. The sign-in
 * button follows the platform in the test's own device options.
 */
#pragma once

#include "game/settings/setting_system.h"
#include "services/service_faults.h"
#include "services/services.h"
#include "support/game_test.h"

namespace qv {

// For tests that go through the settings popup.
class OptionsTest : public GameTest {
protected:
    void tapInLobby(std::string_view button) {
        player().lobby();
        player().tap(button);
        play("wait 0.2");
    }

    void openOptions() { tapInLobby("Buttons/Settings"); }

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

    // Unlike the helpers above it, this does not go through player(), so the services must already
    // exist when it is called.
    static ServiceFaults& faults() { return *services().faults; }
};

} // namespace qv
