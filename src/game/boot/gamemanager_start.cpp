#include "game/battle/boulder_manager.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/offline/offline_progress_system.h"
#include "game/online/app_update_system.h"
#include "game/online/rank_system.h"
#include "game/pets/pet_system.h"
#include "game/progress/contents_open_system.h"
#include "game/progress/tutorial_system.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/settings/setting_system.h"
#include "game/shop/in_app_purchase_manager.h"
#include "game/squad/unit_manager.h"

namespace qv {

// The systems keep their state in the save's modules, so nothing is copied here: the game only starts on
// them.
void Gamemanager::startFromSave() {
    saveDistributed_ = false;
    // Passes the error on, so that the offline step does not present its result over the failure.
    const auto continuation = [this] {
        try {
            continueFromSave();
        } catch (const std::exception& error) {
            failLoad(error);
            throw;
        }
    };

    try {
        const GameRoot& root = GameRoot::Instance();
        root.appUpdateSystem().CheckForUpdate();
        const auto& system = UserData().Get<SystemDataModel>();
        if (system.LastSaveTime.isNever()) return startNewGame();

        root.petSystem().Pet_Reload();
        root.offlineProgressSystem().EvaluateAndApply(OfflineProgressSystem::snapshot(system.LastSaveTime),
                                                      continuation);
    } catch (const std::exception& error) {
        failLoad(error);
    }
}

void Gamemanager::continueFromSave() {
    const GameRoot& root = GameRoot::Instance();
    if (Boulder_manager::instance) Boulder_manager::instance->Game_Start();
    ContentsOpenSystem::Reset();
    if (Boulder_manager::instance) Boulder_manager::instance->Contents_Lock_Reload();
    root.settingSystem().UI_Reload();
    root.rankSystem().Login();
    if (UserData().Get<SystemDataModel>().TutorialCleared) root.tutorialSystem().SetCleared();
    Unit_manager::Skin_Reload();
    Unit_manager::Balance_Reload();
    finishStart();
}

void Gamemanager::startNewGame() {
    const GameRoot& root = GameRoot::Instance();
    CurrencySystem::StartNewWallet();
    if (Boulder_manager::instance) Boulder_manager::instance->Game_Start();
    root.rankSystem().Login();
    Unit_manager::Balance_Reload();
    Unit_manager::Skin_Reload();
    root.petSystem().Pet_Reload();
    finishStart();
}

// Held store orders are released last: granted any earlier, they could not be saved before their confirm.
void Gamemanager::finishStart() {
    AllowSave();
    saveDistributed_ = true;
    InAppPurchaseManager::MarkSaveLoaded();
}

} // namespace qv
