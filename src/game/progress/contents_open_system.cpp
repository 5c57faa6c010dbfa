/*
 * Decides which contents are open by comparing the best stage value with an opening point for each
 * content. RefreshFromTable loads the points and then calls Reset, which records what is open at
 * that moment. OneTimeContentsOpenCheck compares against this record to report a change from
 * closed to open. Both maps are shared by all the static methods.
 */
#include "game/progress/contents_open_system.h"

#include "base/format.h"
#include "game/battle/boulder_manager.h"
#include "game/boot/game_root.h"
#include "game/save/progression_data_model.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/tables/progress_tables.h"

#include <map>

namespace qv {
namespace {

struct OpenPoint {
    int Stage = 0, Level = 0;

    // Turns the displayed numbers, which start at 1, into a stage value from 0: stage 5, level 3
    // gives 50 + 3 - 11 = 42. It is computed in double and saturated, so a huge stage cannot
    // overflow.
    int Value() const { return saturate(Stage * 10.0 + Level - 11); }
};

std::map<ContentsOpenType, OpenPoint> openPointMap;
std::map<ContentsOpenType, bool> contentsOpenRecordMap;

OpenPoint openPointOf(ContentsOpenType type) {
    return openPointMap.contains(type) ? openPointMap.at(type) : OpenPoint();
}

} // namespace

void ContentsOpenSystem::RefreshFromTable() {
    auto* table = ContentsOpen::Resolve();
    if (!table) return;
    // Cleared only once the table is there, so a failed lookup keeps the old points and a removed
    // row loses its point.
    openPointMap.clear();
    for (const EnumName& content : enumNames(ContentsOpenType{}))
        if (const auto* row = table->GetData(content.value))
            openPointMap[ContentsOpenType{content.value}] = {std::max(row->stage, 1),
                                                             std::max(row->level, 1)};
    Reset();
}

void ContentsOpenSystem::Reset() {
    for (const EnumName& content : enumNames(ContentsOpenType{}))
        contentsOpenRecordMap[ContentsOpenType{content.value}] =
            ContentsOpenCheck(ContentsOpenType{content.value});
}

int ContentsOpenSystem::OpenValue(ContentsOpenType type) {
    return openPointMap.contains(type) ? openPointOf(type).Value() : std::numeric_limits<int>::max();
}

int ContentsOpenSystem::GetOpenDisplayStage(ContentsOpenType type) {
    return openPointOf(type).Stage;
}

int ContentsOpenSystem::GetOpenDisplayLevel(ContentsOpenType type) {
    return openPointOf(type).Level;
}

std::string ContentsOpenSystem::GetOpenDisplayName(ContentsOpenType type) {
    const auto [stage, level] = openPointOf(type);
    if (stage == 0) return "-";
    return level == 1 ? std::to_string(stage) : formatText("{0}-{1}", stage, level);
}

bool ContentsOpenSystem::CheckContentsOpen(ContentsOpenType type, int openStage) {
    if (!Boulder_manager::instance) return false;
    const int best = Boulder_manager::Stage_Value_Max();
    if (best < openStage) return false;
    if (type == ContentsOpenType::Rank) return RebirthCount() > 0;
    // Rebirth with an opening value of 42 opens at 42 after a failed stage, but otherwise only at
    // 44.
    return type != ContentsOpenType::Rebirth || HasFailedOnce() || best - openStage >= RebirthGraceRounds;
}

bool ContentsOpenSystem::OneTimeContentsOpenCheck(ContentsOpenType type) {
    const auto record = contentsOpenRecordMap.find(type);
    if (record == contentsOpenRecordMap.end() || record->second) return false;
    // Stores the result as it returns it, so after one true the check above answers false until
    // Reset records the content as closed again.
    return record->second = ContentsOpenCheck(type);
}

bool ContentsOpenSystem::HasFailedOnce() {
    return GameRoot::LoadComplete() && UserDataSystem::Get<SystemDataModel>().FirstStageFailed;
}

int ContentsOpenSystem::RebirthCount() {
    return GameRoot::LoadComplete() ? UserDataSystem::Get<ProgressionDataModel>().RebirthCount : 0;
}

bool ContentsOpenSystem::TryGetOpenStageHealth(ContentsOpenType type, Vexnum& health, int stageOffset) {
    const int stage = GetOpenDisplayStage(type);
    const bool known = stage >= 1 && Boulder_manager::instance;
    // GetStageHealth is given a stage from 0, so displayed stage 5 with no offset asks for 4.
    health = known ? Boulder_manager::instance->GetStageHealth(stageOffset + stage - 1) : Vexnum();
    return known;
}

} // namespace qv
