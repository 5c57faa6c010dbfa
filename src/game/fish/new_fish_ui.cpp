/*
 * Shows a drawn fish's look and hides it again after a real-time delay.
 */
#include "game/fish/new_fish_ui.h"

#include "game/fish/fish_look.h"

namespace qv {

REGISTER_COMPONENT(New_Fish_UI)

void New_Fish_UI::Reload(int grade) {
    Hide();
    showItem(node(), fishLook(grade));
    node().setActive(true);
    afterReal(autoHideSeconds, [this] { Hide(); });
}

} // namespace qv
