#pragma once

#include <string>

namespace qv {

struct FxTemplate {
    std::string address;
    int gunNum = 0;
};

// Finds a gun's effects among the layouts labelled "GunFx": the one that its table row names, or else the
// one named for the gun ("Impact_07_Single"). Guns may share a layout, but each has a template of its own,
// and so its own tint and pool.
namespace GunFxRegistry {

void Preload();
// Null before the boot has completed and for a gun without one. A template lasts for the run.
const FxTemplate* Projectile(int gunNum);
const FxTemplate* Impact(int gunNum);

} // namespace GunFxRegistry
} // namespace qv
