#pragma once

#include "engine/scene/component.h"

namespace qv {

// The stack of bumps on a unit's head: one for each knock it has taken since the last win.
class UnitBumps final : public Component {
public:
    // Nothing while they are hidden.
    void AddBump();
    void ClearBumps();
    void SetBumpsVisible(bool visible) { root->setActive(visible); }
    int BumpCount() const { return static_cast<int>(bumps_.size()); }

private:
    Ref<Node> root;
    int order = 0;
    FIELDS(root, order)

    std::vector<Ref<Node>> bumps_;
};

} // namespace qv
