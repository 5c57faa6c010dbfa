#pragma once

namespace qv {

// The game does not check for updates yet.
class AppUpdateSystem {
public:
    static void CheckForUpdate() {}
    static void OnClickGoToStore();
};

} // namespace qv
