#pragma once

namespace qv {

class AppsFlyerInit {
public:
    static void SendLog_Rebirth(int) {}
    static void SendLog_WeaponGet(int, int) {}
    static void SendLog_BeaverGet() {}
    static void SendLog_UseGem(int, int, const char*, int) {}
    static void SendLog_Install() {}
    static void SendLog_Launch() {}
};

} // namespace qv
