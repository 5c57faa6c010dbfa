/*
 * Subscribes to the button's click at start and plays the configured effect on each click.
 */
#include "game/sound/sfx_btn_script.h"

#include "engine/ui/button.h"
#include "game/sound/sound_manager.h"

namespace qv {

REGISTER_COMPONENT(SFX_BtnScript)

void SFX_BtnScript::onStart() {
    keep(node().require<Button>().clicked.subscribe([this] { Sound_manager::PlaySfx(_sfx); }));
}

} // namespace qv
