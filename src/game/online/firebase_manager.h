#pragma once

namespace qv {

class FirebaseManager {
public:
    static inline bool IsReady = false;

    static void OnDependenciesReady() { IsReady = true; }
};

} // namespace qv
