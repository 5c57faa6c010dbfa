#pragma once

#include "base/vexnum.h"

namespace qv {

// The lasting factors on income, in percent.
struct IncomeBonuses {
    Vexnum upgrade = 100, rebirth = 100;
    int skin = 100, pet = 100;
    Vexnum relic = 100;

    // The player's, now.
    static IncomeBonuses current();
    Vexnum appliedTo(Vexnum income) const;
};

} // namespace qv
