#pragma once

#include "game/tables/table.h"

namespace qv {

struct MonsterLevelInfoData {
    int idx = 0;
    int monster_count = 0;
    float spawn_interval = 0;
    FIELDS(idx, monster_count, spawn_interval)
};

// One row per hunt level, from 0 without gaps.
class MonsterLevelInfo : public DesignTable<MonsterLevelInfo, MonsterLevelInfoData> {};

struct AdventureCoreInfoData {
    int idx = 0;
    std::string icon_key;
    FIELDS(idx, icon_key)
};

// Keyed by Core_Type.
class AdventureCoreInfo : public DesignTable<AdventureCoreInfo, AdventureCoreInfoData> {};

struct AdventureMapInfoData {
    int idx = 0;
    int unlock_lv = 0;
    int duration_hours = 0;
    FIELDS(idx, unlock_lv, duration_hours)
};

// One row per map, from 0 without gaps.
class AdventureMapInfo : public DesignTable<AdventureMapInfo, AdventureMapInfoData> {};

} // namespace qv
