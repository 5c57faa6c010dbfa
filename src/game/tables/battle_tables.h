/*
 * Lays out the rows for boulder waves, tree degree rates and tree grades. Table::read requires one
 * column in the asset for each entry of FIELDS, so a member, its entry there and the asset's
 * header have to change together.
 */
#pragma once

#include "game/tables/table.h"

namespace qv {

// The key is taken from the first two cells of a line, whatever their columns are called, so stage
// and level must stay in front.
struct BoulderWaveInfoData {
    int stage = 0;
    int level = 0;
    int wave_count = 0;
    int wave_duration = 0;
    std::string boulder_count;
    int boulder_interval = 0;
    int boulder_speed_mul = 0;
    int boulder_hp_mul = 0;
    int boulder_money_mul = 0;
    FIELDS(stage, level, wave_count, wave_duration, boulder_count, boulder_interval, boulder_speed_mul,
           boulder_hp_mul, boulder_money_mul)
};

// Keyed by (stage, level), both from 1. Times are hundredths of a second and factors are percent.
class BoulderWaveInfo : public DesignTable<BoulderWaveInfo, BoulderWaveInfoData, std::pair<int, int>> {};

struct TreeDegreeRateInfoData {
    int idx = 0;
    float rate_0 = 0;
    float rate_1 = 0;
    float rate_2 = 0;
    float rate_3 = 0;
    FIELDS(idx, rate_0, rate_1, rate_2, rate_3)
};

class TreeDegreeRateInfo : public DesignTable<TreeDegreeRateInfo, TreeDegreeRateInfoData> {};

struct TreeGradeInfoData {
    int idx = 0;
    std::string health_mult;
    std::string money_mult;
    FIELDS(idx, health_mult, money_mult)
};

class TreeGradeInfo : public DesignTable<TreeGradeInfo, TreeGradeInfoData> {};

} // namespace qv
