#pragma once

#include "engine/scene/geometry.h"

namespace qv {

class GunSystem {
public:
    static std::string GradeName(int) { return {}; }
    static Color Badge_Degree_Color_return(int) { return {}; }
    static Color Degree_Color_return(int) { return {}; }

    void Init() {}
    void RefreshBalance() {}
    void AdGun_UpdateOneSecond() {}
};

} // namespace qv
