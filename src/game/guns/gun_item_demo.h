#pragma once

#include "engine/scene/component.h"

namespace qv {

// A gun's card outside the grid, for offers. A tap opens the gun's details.
class GunItemDemo final : public Component {
public:
    int GunNum = -1;

    void Reload(int gunNum);
    void Touch();

private:
    void onEnable() override { Reload(GunNum); }

    FIELDS(GunNum, Touch)
};

} // namespace qv
