#pragma once

#include "game/tables/table.h"

namespace qv {

struct ShopProductData {
    int idx = 0;
    std::string product_id;
    int product_type = 0;
    std::vector<int> product_buff;
    std::vector<int> reward_type;
    std::vector<int> reward_idx;
    std::vector<int> reward_value;
    int pack_type = 0;
    int pack_step = 0;
    int value_mult = 0;
    int pack_limit = 0;
    FIELDS(idx, product_id, product_type, product_buff, reward_type, reward_idx, reward_value, pack_type,
           pack_step, value_mult, pack_limit)
};

// The three reward lists are parallel. Product type 1 is bought once; pack type 1 is a step-up offer and 2 a
// weekly gun.
class ShopProduct : public DesignTable<ShopProduct, ShopProductData> {};

} // namespace qv
