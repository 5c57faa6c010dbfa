#include "game/adventure/adventure_system.h"

#include "game/boot/game_root.h"
#include "game/save/adventure_data_model.h"
#include "game/save/array_repair.h"
#include "game/save/user_data_system.h"

namespace qv {
namespace {

SavedArray<int>& cores() {
    return UserDataSystem::Get<AdventureDataModel>().CurrencyCore;
}

} // namespace

void AdventureSystem::Init() {
    repairArray(cores(), CoreTypeCount);
}

bool AdventureSystem::Core_Get(int coreType, int value) {
    if (!IsCoreType(coreType)) {
        logWarning("[Adventure] there is no core type {}", coreType);
        return false;
    }
    repairArray(cores(), CoreTypeCount);
    cores()[coreType] += value;
    OnCoreChanged.raise();
    return true;
}

int AdventureSystem::CoreCount_return(int coreType) {
    if (!GameRoot::LoadComplete || !IsCoreType(coreType)) return 0;
    const auto* data = UserDataSystem::find<AdventureDataModel>();
    return data && coreType < data->CurrencyCore.count() ? data->CurrencyCore[coreType] : 0;
}

} // namespace qv
