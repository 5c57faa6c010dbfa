/*
 * Makes purchases in the shop and counts how they end. A purchase hands the shop two callbacks
 * that raise the counters, then the sheet is answered by a tap, so a test has to reach the lobby
 * first.
 */
#pragma once

#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/save/data_models.h"
#include "game/save/user_data_system.h"
#include "game/shop/in_app_purchase_manager.h"
#include "game/shop/shop_system.h"
#include "services/local/local_store.h"
#include "services/service_faults.h"
#include "support/game_test.h"

namespace qv {

class ShopTest : public GameTest {
protected:
    // The cast is unchecked: the services must have been set up with a LocalStore.
    static LocalStore& store() { return static_cast<LocalStore&>(*services().store); }
    static ShopSystem& shop() { return GameRoot::Instance().shopSystem(); }
    static ShopDataModel& shopData() { return UserDataSystem::Get<ShopDataModel>(); }
    // player() is called for its effect alone, before the services are read.
    ServiceFaults& faults() {
        player();
        return *services().faults;
    }

    void reachLobby() {
        boot();
        player().lobby();
        player().wait(1);
    }

    // Starts a purchase, and answers the store's sheet with its Buy (0) or Cancel (1) button.
    void buy(int productIdx, int button = 0) {
        ShopSystem::Purchase(
            productIdx, InAppPurchaseLocation::Shop, [this] { ++succeeded; }, [this] { ++failed; });
        answerSheet(button);
    }

    void answerSheet(int button = 0) {
        // Time for the sheet to come up, and below for the outcome to reach the counters.
        player().wait(0.6);
        player().tap(fmt::format("Choice{}", button));
        player().wait(1.5);
    }

    int succeeded = 0, failed = 0;
};

} // namespace qv
