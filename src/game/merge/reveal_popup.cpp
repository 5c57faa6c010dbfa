#include "game/merge/reveal_popup.h"

namespace qv {

// Going inactive ends the running wait and any hiding, and lets the entrance play again.
void RevealPopup::reveal(const ItemLook& look) {
    node().setActive(false);
    showItem(node(), look);
    node().setActive(true);
    afterReal(autoHideSeconds, [this] { Hide(); });
}

} // namespace qv
