#pragma once

#include "game/tables/table.h"

namespace qv {

struct PetInfoData {
    int idx = 0;
    std::string icon_key;
    int money = 0;
    int skip = 0;
    FIELDS(idx, icon_key, money, skip)
};

// One row per pet number.
class PetInfo : public DesignTable<PetInfo, PetInfoData> {};

struct FishInfoData {
    int idx = 0;
    std::string icon_key;
    int damage = 0;
    int cri_per = 0;
    int cri_val = 0;
    FIELDS(idx, icon_key, damage, cri_per, cri_val)
};

// One row per fish grade, from 0 without gaps.
class FishInfo : public DesignTable<FishInfo, FishInfoData> {};

struct SkinInfoData {
    int idx = 0;
    std::string icon_key;
    std::string bone_key;
    int damage = 0;
    int speed = 0;
    int money = 0;
    int price = 0;
    FIELDS(idx, icon_key, bone_key, damage, speed, money, price)
};

// Skins 0 to 39; the price is in gems.
class SkinInfo : public DesignTable<SkinInfo, SkinInfoData> {};

} // namespace qv
