#pragma once

#include "game/tables/table.h"

namespace qv {

struct SampleTableData {
    int idx = 0;
    std::string name;
    FIELDS(idx, name)
};

// The smallest pair-keyed table; its second key is not a column.
class SampleTable : public DesignTable<SampleTable, SampleTableData, std::pair<int, int>> {};

} // namespace qv
