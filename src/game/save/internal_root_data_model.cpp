#include "game/save/internal_root_data_model.h"

#include "base/log.h"

#include <utility>

namespace qv {

ModuleDataModel* InternalRootDataModel::find(std::string_view key) {
    for (ModuleDataModel& entry : Modules)
        if (entry.Key == key) return &entry;
    return nullptr;
}

void InternalRootDataModel::OnAfterDeserialize() {
    for (ModuleDataModel& entry : std::exchange(Modules, {})) {
        if (!entry.Key) fail("A module has no key");
        if (ModuleDataModel* earlier = find(*entry.Key))
            *earlier = std::move(entry);
        else
            Modules.push_back(std::move(entry));
    }
}

} // namespace qv
