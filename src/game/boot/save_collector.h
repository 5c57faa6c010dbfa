#pragma once

namespace qv {

class UserDataSystem;

class SaveCollector {
public:
    // Copies the few live values that do not already sit in their save module.
    static void CollectToModels(UserDataSystem& ud);
};

} // namespace qv
