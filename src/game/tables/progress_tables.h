#pragma once

#include "game/tables/table.h"

namespace qv {

struct ContentsOpenData {
    int idx = 0;
    int stage = 0;
    int level = 0;
    std::string image;
    FIELDS(idx, stage, level, image)
};

// Keyed by ContentsOpenType; the stage and level count from 1.
class ContentsOpen : public DesignTable<ContentsOpen, ContentsOpenData> {};

struct MissionInfoData {
    int idx = 0;
    int mission_type = 0;
    int mission_value = 0;
    int exp_value = 0;
    int is_vip = 0;
    FIELDS(idx, mission_type, mission_value, exp_value, is_vip)
};

// One row per daily mission, from 0 without gaps.
class MissionInfo : public DesignTable<MissionInfo, MissionInfoData> {};

struct MissionRewardInfoData {
    int idx = 0;
    int season = 0;
    int level = 0;
    int reward_type = 0;
    int normal_value = 0;
    int epic_value = 0;
    FIELDS(idx, season, level, reward_type, normal_value, epic_value)
};

// Rows 0 to 24 are the pass levels 1 to 25.
class MissionRewardInfo : public DesignTable<MissionRewardInfo, MissionRewardInfoData> {};

} // namespace qv
