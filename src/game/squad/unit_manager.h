#pragma once

namespace qv {

class Unit_manager {
public:
    static void Balance_Reload() {}
    static void Skin_Reload() {}
};

} // namespace qv
