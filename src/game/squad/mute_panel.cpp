#include "game/squad/unit_manager.h"

namespace qv {

// Silences the guns while the screen it sits on is shown.
class Mute_Panel final : public Component {
    void onEnable() override { Unit_manager::is_Shoot_Mute = true; }
    void onDisable() override { Unit_manager::is_Shoot_Mute = false; }
};

REGISTER_COMPONENT(Mute_Panel)

} // namespace qv
