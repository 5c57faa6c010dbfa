#pragma once

#include "engine/scene/component.h"

namespace qv {

// The step-up offer's card in the gun grid. The game has no step-up offer yet, so it never shows.
class StepUpGunCard final : public Component {
public:
    int SlotIndex = -1;

    bool IsCardShown() const { return false; }
    void ApplySlot(int slotIndex) { SlotIndex = slotIndex; }
};

} // namespace qv
