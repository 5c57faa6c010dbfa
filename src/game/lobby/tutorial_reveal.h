#pragma once

#include "engine/ui/canvas.h"

namespace qv {

// On the root of the lobby's buttons: shows only those revealed so far, and remembers what it hid.
class TutorialReveal final : public Component {
public:
    // False for a button that is revealed already.
    bool reveal(Node& button);
    bool anyRevealed() const { return !revealed_.empty(); }
    void restore();

private:
    bool isRevealed(const Node& button) const;
    void showOnlyRevealed(Node& container);

    std::vector<Ref<Node>> revealed_, hidden_;
    std::vector<Ref<Graphic>> hiddenGraphics_;
};

} // namespace qv
