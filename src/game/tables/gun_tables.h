#pragma once

#include "game/tables/table.h"

namespace qv {

struct GunInfoData {
    int idx = 0;
    std::string name;
    int gun_grade = 0;
    int gun_type = 0;
    std::string icon_key;
    int atk_damage = 0;
    float atk_speed = 0;
    std::string projectile_key;
    std::string impact_key;
    FIELDS(idx, name, gun_grade, gun_type, icon_key, atk_damage, atk_speed, projectile_key, impact_key)
};

// One row per gun number, from 0 without gaps.
class GunInfo : public DesignTable<GunInfo, GunInfoData> {};

struct GradeInfoData {
    int idx = 0;
    std::string grade_name;
    std::string ui_color;
    std::string badge_color;
    std::string fx_color;
    FIELDS(idx, grade_name, ui_color, badge_color, fx_color)
};

// One row per gun grade, from 0 without gaps. Colours are hexadecimal.
class GradeInfo : public DesignTable<GradeInfo, GradeInfoData> {};

struct GunGradeInfoData {
    int idx = 0;
    int shotgun_pellet = 0;
    float shotgun_spread = 0;
    float explosion_radius = 0;
    float missile_radius = 0;
    float missile_speed = 0;
    float laser_width = 0;
    int reflect_count = 0;
    float reflect_radius = 0;
    float pierce_lifetime = 0;
    FIELDS(idx, shotgun_pellet, shotgun_spread, explosion_radius, missile_radius, missile_speed, laser_width,
           reflect_count, reflect_radius, pierce_lifetime)
};

// The type parameters that every gun of a grade takes.
class GunGradeInfo : public DesignTable<GunGradeInfo, GunGradeInfoData> {};

} // namespace qv
