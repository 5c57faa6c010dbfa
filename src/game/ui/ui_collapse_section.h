#pragma once

#include "engine/scene/component.h"

namespace qv {

// Closes the gap that a hidden section leaves in a panel. Hiding the section itself is the caller's job.
class UICollapseSection final : public Component {
public:
    void SetSectionVisible(bool visible);

private:
    struct Mover {
        Ref<Node> node;
        Vec2 position;
        bool followsTop;
    };

    void capture();

    Ref<Node> section, background;
    // What lies above the section. Its other siblings are taken to lie below.
    std::vector<Ref<Node>> followTop;
    FIELDS(section, background, followTop)

    std::optional<Vec2> backgroundSize_;
    std::vector<Mover> movers_;
};

} // namespace qv
