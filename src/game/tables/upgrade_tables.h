/*
 * Describes the rows of two upgrade tables, both found by an integer key. FIELDS supplies the
 * column names that Table::read matches against the asset, so a field and its column have to be
 * added or removed together.
 */
#pragma once

#include "game/tables/table.h"

namespace qv {

struct MainUpgradeInfoData {
    int idx = 0;
    float value_base = 0;
    float value_mult = 0;
    int max_lv = 0;
    float price_base = 0;
    float price_growth = 0;
    FIELDS(idx, value_base, value_mult, max_lv, price_base, price_growth)
};

// Rows: 0 power, 1 attack speed, 2 money.
class MainUpgradeInfo : public DesignTable<MainUpgradeInfo, MainUpgradeInfoData> {};

struct RebirthUpgradeInfoData {
    int idx = 0;
    float value_base = 0;
    float value_mult = 0;
    int max_lv = 0;
    float price_base = 0;
    float price_growth = 0;
    FIELDS(idx, value_base, value_mult, max_lv, price_base, price_growth)
};

// Rows: 0 damage, 1 money, 2 squad size.
class RebirthUpgradeInfo : public DesignTable<RebirthUpgradeInfo, RebirthUpgradeInfoData> {};

} // namespace qv
