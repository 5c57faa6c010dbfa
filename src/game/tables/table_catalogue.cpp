/*
 * Turns a class name held as text into a new, empty table of that class. The name is compared with
 * each listed class in turn, so a table class can be made by name only once it appears in the list
 * here.
 */
#include "game/tables/table_catalogue.h"

#include "game/tables/battle_tables.h"
#include "game/tables/collection_tables.h"
#include "game/tables/define.h"
#include "game/tables/gun_tables.h"
#include "game/tables/localize_table.h"
#include "game/tables/mode_tables.h"
#include "game/tables/progress_tables.h"
#include "game/tables/sample_table.h"
#include "game/tables/shop_tables.h"
#include "game/tables/upgrade_tables.h"

namespace qv {

// The text compared is the class name itself, so renaming a listed class changes the name that
// callers must pass.
#define MAKE_IF_NAMED(Type)                                                                                  \
    if (type == #Type) return std::make_shared<Type>();

std::shared_ptr<Table> makeTable(std::string_view type) {
    QV_EACH(MAKE_IF_NAMED, Localize, Define, BoulderWaveInfo, TreeDegreeRateInfo, TreeGradeInfo, GunInfo,
            GradeInfo, GunGradeInfo, MainUpgradeInfo, RebirthUpgradeInfo, PetInfo, FishInfo, SkinInfo,
            ContentsOpen, MissionInfo, MissionRewardInfo, MonsterLevelInfo, AdventureCoreInfo,
            AdventureMapInfo, ShopProduct, SampleTable)
    return nullptr;
}

} // namespace qv
