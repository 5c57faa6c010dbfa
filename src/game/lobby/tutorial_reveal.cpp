/*
 * Narrows a tree of buttons to those revealed so far, and puts it back afterwards. Each reveal
 * walks the tree from the component's own node and lists what it switches off, and restore empties
 * those lists. Only what was on is listed, so restore leaves alone what was off before.
 */
#include "game/lobby/tutorial_reveal.h"

namespace qv {

REGISTER_COMPONENT(TutorialReveal)

bool TutorialReveal::reveal(Node& button) {
    if (isRevealed(button)) return false;
    revealed_.emplace_back(&button);
    node().setActive(true);
    showOnlyRevealed(node());
    return true;
}

void TutorialReveal::restore() {
    for (Node* object : std::exchange(hidden_, {})) setActive(object, true);
    for (Graphic* graphic : std::exchange(hiddenGraphics_, {}))
        if (graphic) graphic->setEnabled(true);
    revealed_.clear();
}

bool TutorialReveal::isRevealed(const Node& button) const {
    return std::ranges::count(revealed_, &button, &Ref<Node>::get) > 0;
}

void TutorialReveal::showOnlyRevealed(Node& container) {
    for (Node* child : container.children()) {
        // Kept when a revealed button is this child or lies below it, since a button cannot show
        // under an inactive ancestor.
        const bool kept = std::ranges::any_of(
            revealed_, [child](const Node* button) { return button && button->isWithin(*child); });
        if (!kept && child->activeSelf()) hidden_.emplace_back(child);
        child->setActive(kept);
        if (!kept || isRevealed(*child)) continue;

        // An ancestor must stay active for its button, so only its own graphic goes.
        if (auto* graphic = child->get<Graphic>(); graphic && graphic->enabled()) {
            graphic->setEnabled(false);
            hiddenGraphics_.emplace_back(graphic);
        }
        showOnlyRevealed(*child);
    }
}

} // namespace qv
