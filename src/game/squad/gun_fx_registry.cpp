/*
 * Maps a gun number to the template of its projectile or impact effect. The labelled layout
 * addresses are collected once; a lookup then takes a layout name from the gun's table row, or
 * builds one from its number and type, and creates the template on first request.
 */
#include "game/squad/gun_fx_registry.h"

#include "engine/assets/assets.h"
#include "game/boot/game_root.h"
#include "game/squad/gun_assets.h"
#include "game/tables/gun_tables.h"

#include <map>
#include <set>

namespace qv {
namespace {

constexpr std::string_view Label = "GunFx";
// Indexed by GunType, so the order must match the enum.
constexpr std::string_view TypeNames[] = {"Single", "Shotgun", "Explosive", "Pierce",
                                          "Laser",  "Missile", "Reflect"};

// Nothing is erased from this set, because the template keys are views into its strings.
std::set<std::string, std::less<>> layouts;
// By layout and gun number.
std::map<std::pair<std::string_view, int>, FxTemplate> templates;

const FxTemplate* templateOf(std::string_view name, int gunNum) {
    const auto layout = layouts.find(name);
    if (layout == layouts.end()) return nullptr;
    // The key views the stored address and not name, which may point into a temporary string.
    const auto [entry, isNew] = templates.try_emplace({*layout, gunNum});
    if (isNew) entry->second = {*layout, gunNum};
    return &entry->second;
}

const FxTemplate* Find(std::string_view prefix, std::string GunInfoData::*keyColumn, int gunNum) {
    const GunAssets* assets = GameRoot::LoadComplete() ? GunAssets::Instance() : nullptr;
    if (!assets || gunNum < 0 || gunNum >= std::ssize(assets->Gun_list)) return nullptr;
    const GunType type = assets->Gun_list[gunNum].type;
    if (!isKnown(type)) return nullptr;
    GunFxRegistry::Preload();

    const GunInfoData* row = GunInfo::get().GetData(gunNum);
    // A filled column decides alone: if it names no known layout, the result is null and the built
    // name is not tried.
    if (row && !(row->*keyColumn).empty()) return templateOf(trim(row->*keyColumn), gunNum);
    if (type == GunType::LASER) return nullptr;
    return templateOf(fmt::format("{}_{:02}_{}", prefix, gunNum, TypeNames[static_cast<int>(type)]), gunNum);
}

} // namespace

void GunFxRegistry::Preload() {
    static bool loaded = false;
    if (std::exchange(loaded, true)) return;
    for (const std::string& address : Assets::withLabel(Label)) layouts.insert(address);
}

const FxTemplate* GunFxRegistry::Projectile(int gunNum) {
    return Find("Projectile", &GunInfoData::projectile_key, gunNum);
}

const FxTemplate* GunFxRegistry::Impact(int gunNum) {
    return Find("Impact", &GunInfoData::impact_key, gunNum);
}

} // namespace qv
