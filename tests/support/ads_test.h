/*
 * Drives the game through its ad flows for tests. A test reaches the lobby with no popup in the
 * way, opens the popup it is about, then plays the local ad to its end or skips it. Purchases and
 * progress go straight to the saved data models, without the player.
 */
#pragma once

#include "engine/host/application.h"
#include "game/ads/admob.h"
#include "game/boot/game_root.h"
#include "game/save/data_models.h"
#include "game/save/user_data_system.h"
#include "game/shop/shop_system.h"
#include "game/ui/ui_system.h"
#include "services/local/local_ads.h"
#include "services/service_faults.h"
#include "support/game_test.h"

namespace qv {

class AdsTest : public GameTest {
protected:
    ServiceFaults& faults() {
        // Called for its effect: the first call sets up the providers, so a test can plant faults
        // before the game boots.
        player();
        return *services().faults;
    }

    // Ends with no popup open and, unless a fault prevents it, an ad loaded.
    void reachLobby() {
        boot();
        player().wait(1);
        closePopups();
    }

    void closePopups() {
        for (UIBase* top; (top = ui().GetLastOpenedUI()) && top->uiType == UIBaseType::Popup;
             player().wait(0.5))
            top->Hide();
    }

    template <class Popup>
    void open() {
        ui().OpenUI<Popup>();
        player().wait(0.5);
    }

    void watchToTheEnd() {
        player().expect("Local ad");
        EXPECT_TRUE(Application::paused());
        // The ad runs while the game is paused; the extra half second carries the wait past its
        // end.
        player().wait(localAdSeconds + 0.5);
        play("expect Reward earned \n tap Choice0 \n wait 0.2");
    }

    void skip() { play("expect Local ad \n wait 1 \n tap Choice0 \n wait 2"); }

    static void buy(const std::string& productId) {
        // The id goes in before the event is raised, so that listeners find the purchase already
        // there.
        UserDataSystem::Get<ShopDataModel>().BuyInAppIds.push_back(productId);
        ShopSystem::OnInAppPurchaseChanged.raise();
    }

    static ProgressionDataModel& progress() { return UserDataSystem::Get<ProgressionDataModel>(); }
    static int adsPaid() { return UserDataSystem::Get<SystemDataModel>().AdWatchCount; }
};

} // namespace qv
