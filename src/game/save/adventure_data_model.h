/*
 * Holds the saved adventure state: entered maps with their times, core amounts, level, experience
 * and tickets.
 */
#pragma once

#include "base/date.h"
#include "game/save/data_model.h"
#include "game/save/saved_array.h"

namespace qv {

struct AdventureMapDataModel {
    bool IsEnter = false;
    // Local.
    DateTime EnterTime;
};

struct AdventureMapTypeDataModel {
    std::vector<AdventureMapDataModel> Maps;
};

struct AdventureDataModel : RootDataModel<AdventureDataModel> {
    static constexpr std::string_view key = "AdventureDataModel";

    // Two levels deep: the map type comes first, then the map within it.
    std::vector<AdventureMapTypeDataModel> MapTypes;
    SavedArray<int> CurrencyCore;
    int Lv = 0;
    int Exp = 0;
    int TicketNow = 0;
    // Local.
    DateTime LastTicketCharge;
};

} // namespace qv
