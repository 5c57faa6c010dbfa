/*
 * Copies the running play time, tutorial state and currencies into the save models, the opposite
 * direction to SaveDistributor. It only fills the models and writes no file itself.
 */
#include "game/boot/save_collector.h"

#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/boot/time_system.h"
#include "game/economy/currency_system.h"
#include "game/offline/offline_progress_system.h"
#include "game/progress/tutorial_system.h"
#include "game/save/currency_data_model.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "services/device.h"
#include "services/services.h"

namespace qv {

void SaveCollector::CollectToModels(UserDataSystem& ud) {
    auto& system = ud.Get<SystemDataModel>();
    system.BundleCode = services().device->info().appVersion;
    system.TotalPlayTime = Gamemanager::TotalPlayTime;
    std::optional<DateTime> unpaidAbsenceStart;
    // Without a root, TutorialCleared keeps the value it already had in the model.
    if (const GameRoot* root = GameRoot::GetInstance()) {
        system.TutorialCleared = root->tutorialSystem().IsCleared();
        unpaidAbsenceStart = root->offlineProgressSystem().SaveTimeOverride();
    }
    // The next launch counts the absence from this time, so a start supplied by the offline system
    // takes precedence; writing the present instead would lose that absence.
    system.LastSaveTime = unpaidAbsenceStart.value_or(seenUtcNow());

    auto& wallet = ud.Get<CurrencyDataModel>();
    wallet.Money.SetFrom(CurrencySystem::Money());
    wallet.MoneyAccum.SetFrom(CurrencySystem::Money_Accum);
    wallet.Ruby.SetFrom(CurrencySystem::Ruby());
    wallet.Dia = CurrencySystem::Dia();
    wallet.PetCoin = CurrencySystem::PetCoin();
}

} // namespace qv
