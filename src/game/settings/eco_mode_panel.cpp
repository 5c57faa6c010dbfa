#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "game/settings/setting_system.h"
#include "game/ui/ui_order.h"

namespace qv {
namespace {

// Covers the lobby while eco mode is on. Any tap ends the mode.
class EcoModePanel final : public PointerHandler {
    void onCreate() override { node().getOrAdd<Canvas>().sortAt(UIOrder::EcoMode); }
    void onClick(const PointerEvent&) override { SettingSystem::EcoMode_Off(); }
};

REGISTER_COMPONENT(EcoModePanel)

} // namespace
} // namespace qv
