#pragma once

#include "base/date.h"
#include "base/event.h"

namespace qv {

// No configuration is fetched per player yet: everyone has these values.
class ServerConfigSystem {
public:
    static inline Event<> OnConfigApplied;

    void Init() {}
    void OnSaveLoaded() { OnConfigApplied.raise(); }
    static bool AdGunOn() { return true; }
    static void SetInstallDateIfEarlier(DateTime, std::string_view /*source*/) {}
};

} // namespace qv
