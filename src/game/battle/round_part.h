#pragma once

#include "game/battle/boulder_manager.h"

namespace qv {

// A component with one duty of the round engine, on the engine's node.
class RoundPart : public Component {
protected:
    Boulder_manager& round() const {
        if (!round_) round_ = &node().require<Boulder_manager>();
        return *round_;
    }

private:
    mutable Ref<Boulder_manager> round_;
};

} // namespace qv
