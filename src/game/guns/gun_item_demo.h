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

// A card for any gun of one grade, such as a merge gives: the grade's panel and badge, and no type.
class GunGradeDemo final : public Component {
    void onEnable() override;

    int grade = 0;
    FIELDS(grade)
};

} // namespace qv
