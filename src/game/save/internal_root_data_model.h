#pragma once

#include "game/save/data_model.h"

#include <cstdint>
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
    // Of the entries as they were written; 0 in a file from before it.
    std::uint64_t Checksum = 0;

    ModuleDataModel* find(std::string_view key);
    static std::uint64_t checksumOf(const std::vector<ModuleDataModel>& modules);
    void OnBeforeSerialize() override;
    // Refuses a file whose checksum does not match, and an entry without a key. A repeated key takes the
    // later bytes and the earlier position.
    void OnAfterDeserialize() override;
};

} // namespace qv
