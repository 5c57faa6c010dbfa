/*
 * Reads the gun list and the grade colours once and keeps them for the run.
 */
#include "game/squad/gun_assets.h"

#include "game/boot/config_element.h"

namespace qv {
namespace {

GunAssets load() {
    const ConfigElement root = ConfigElement::load("GunAssets");
    auto assets = root.as<GunAssets>();
    for (const ConfigElement& gun : root.children) {
        // A gun's position among the children becomes its number, so no other element may stand
        // between them.
        if (gun.name != "Gun") gun.failUnknown();
        assets.Gun_list.push_back(gun.as<Gun_Info>());
    }
    return assets;
}

} // namespace

GunAssets* GunAssets::Instance() {
    static GunAssets assets;
    static const bool loaded = guarded("GunAssets", [] { assets = load(); });
    return loaded ? &assets : nullptr;
}

} // namespace qv
