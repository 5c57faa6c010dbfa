#pragma once

#include "engine/scene/geometry.h"

namespace qv {

class Unit_manager {
public:
    static void Balance_Reload() {}
    static void Skin_Reload() {}
    static void Warp_SceneStart() {}
    static void Warp(Vec2) {}
    static void Reset_GunDrawn_All() {}
    static void Celebrate_All() {}
    static void StopCelebrate_All() {}
    static void ClearBumps_All() {}
    static void AddBump_All() {}
    static void ShowBumps_All(bool) {}
    static void Eliminate_All(Vec2) {}
    static void Revive_All() {}
};

} // namespace qv
