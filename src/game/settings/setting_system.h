#pragma once

namespace qv {

class SettingSystem {
public:
    void InitPlatform() {}
    void UI_Reload() {}
    static bool is_SFX_Mute() { return false; }
    static bool is_Vibrate_Mute() { return false; }
};

} // namespace qv
