#pragma once

#include "engine/scene/geometry.h"
#include "game/squad/gun_type.h"

namespace qv {

// How one gun fires. Every balance refresh overwrites all but the muzzles from the tables.
struct Gun_Info {
    std::string Name;
    GunType type = GunType::SINGLE;
    int Damage = 0;
    // Seconds between shots.
    float AtkSpeed = 0;

    int ShotgunPelletCount = 5;
    float ShotgunSpreadAngle = 10;
    float ExplosionRadius = 3;
    float MissileExplosionRadius = 5, MissileSpeed = 25;
    float LaserBeamWidth = 0.5f;
    int ReflectCount = 3;
    float ReflectSearchRadius = 8;
    float PenetratingBulletLifetime = 2;

    // From the grip. When there are extra muzzles, each shot leaves from one of them.
    Vec2 Muzzle{0};
    std::vector<Vec2> ExtraMuzzles;

    FIELDS(type, Muzzle, ExtraMuzzles)
};

struct GunAssets {
    // By gun number. Never resized: units point into it.
    std::vector<Gun_Info> Gun_list;
    // By grade, for where the grade table gives no colour.
    std::vector<Color> Degree_Colors, Fx_Degree_Colors;
    FIELDS(Degree_Colors, Fx_Degree_Colors)

    // Loaded on first use. Null, with an error logged once, when the asset cannot be read.
    static GunAssets* Instance();
};

} // namespace qv
