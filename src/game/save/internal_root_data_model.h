#pragma once

#include "game/save/data_model.h"

#include <vector>

namespace qv {

struct ModuleDataModel {
    SavedText Key = "";
    // That module's complete buffer.
    std::string Bytes;
};

// The envelope: the whole of the save file.
struct InternalRootDataModel : RootDataModel<InternalRootDataModel> {
    // In the file's order, each key once.
    std::vector<ModuleDataModel> Modules;

    ModuleDataModel* find(std::string_view key);
    // Refuses an entry without a key. A repeated key takes the later bytes and the earlier position.
    void OnAfterDeserialize() override;
};

} // namespace qv
