#pragma once

namespace qv {

class AppsFlyerInit {
public:
    static void SendLog_Install() {}
    static void SendLog_Launch() {}
};

} // namespace qv
