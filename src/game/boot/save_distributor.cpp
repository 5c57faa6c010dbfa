/*
 * Carries a loaded save into the running systems, or starts a new game when there is none.
 * Distribute restores the wallet and play time, then hands ContinueDistribute to the offline step
 * as a continuation, which may run frames later. Both routes end in finish, the one place here
 * that allows saving and sets isComplete_.
 */
#include "game/boot/save_distributor.h"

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
#include "game/save/currency_data_model.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/settings/setting_system.h"
#include "game/shop/in_app_purchase_manager.h"
#include "game/squad/unit_manager.h"

namespace qv {
namespace {

void restoreWallet(const CurrencyDataModel& wallet) {
    CurrencySystem::setMoney(wallet.Money.ToVexnum());
    CurrencySystem::Money_Accum = wallet.MoneyAccum.ToVexnum();
    CurrencySystem::setRuby(wallet.Ruby.ToVexnum());
    CurrencySystem::setDia(wallet.Dia);
    CurrencySystem::setPetCoin(wallet.PetCoin);
}

} // namespace

// The continuation copies onFailure but refers to ud, so ud must outlive the offline payout and
// not merely this call.
void SaveDistributor::Distribute(UserDataSystem& ud, OnFailure onFailure) {
    isComplete_ = false;
    // Passes the error on, so that the offline step does not present its result over the failure.
    const auto continuation = [&ud, onFailure] {
        try {
            ContinueDistribute(ud);
        } catch (const std::exception& error) {
            onFailure(error);
            throw;
        }
    };

    try {
        const GameRoot& root = GameRoot::Instance();
        root.appUpdateSystem().CheckForUpdate();
        const auto& system = ud.Get<SystemDataModel>();
        // A save time that was never set marks a new game: there is no wallet to restore and no
        // absence to pay.
        if (system.LastSaveTime.isNever()) return InitNewGame();

        // The wallet goes first, since restoring it after the offline step would overwrite what
        // that step had paid.
        restoreWallet(ud.Get<CurrencyDataModel>());
        Gamemanager::TotalPlayTime = system.TotalPlayTime;
        root.petSystem().Pet_Reload();
        root.offlineProgressSystem().EvaluateAndApply(OfflineProgressSystem::snapshot(system.LastSaveTime),
                                                      continuation);
    } catch (const std::exception& error) {
        onFailure(error);
    }
}

void SaveDistributor::ContinueDistribute(UserDataSystem& ud) {
    const GameRoot& root = GameRoot::Instance();
    if (Boulder_manager::instance) Boulder_manager::instance->Game_Start();
    ContentsOpenSystem::Reset();
    if (Boulder_manager::instance) Boulder_manager::instance->Contents_Lock_Reload();
    root.settingSystem().UI_Reload();
    root.rankSystem().Login();
    // Only ever sets the state: a save without a cleared tutorial leaves the tutorial system
    // untouched.
    if (ud.Get<SystemDataModel>().TutorialCleared) root.tutorialSystem().SetCleared();
    Unit_manager::Skin_Reload();
    Unit_manager::Balance_Reload();
    finish();
}

void SaveDistributor::InitNewGame() {
    const GameRoot& root = GameRoot::Instance();
    if (Boulder_manager::instance) Boulder_manager::instance->Game_Start();
    root.rankSystem().Login();
    Unit_manager::Balance_Reload();
    Unit_manager::Skin_Reload();
    root.petSystem().Pet_Reload();
    finish();
}

// Held store orders are released last: granted any earlier, they would be confirmed but not saved.
void SaveDistributor::finish() {
    // An error in an earlier step skips all of this, so IsComplete stays false and a half-restored
    // game is not given leave to save.
    Gamemanager::AllowSave();
    isComplete_ = true;
    InAppPurchaseManager::MarkSaveLoaded();
}

} // namespace qv
