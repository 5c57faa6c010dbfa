/*
 * Settles the player's group in each declared experiment and applies it. Init empties the state,
 * takes each key through SetAbTest and then the forced group, and calls ApplyExperiments last,
 * because that reads the active groups. Activate writes both maps, which keeps the analytics
 * letters in step with the groups.
 */
#include "game/online/ab_test_system.h"

#include "game/battle/stage_balance.h"
#include "game/boot/game_root.h"
#include "game/save/array_repair.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/tables/define.h"
#include "services/services.h"
#include "services/stored_settings.h"

#include <limits>

namespace qv {
namespace {

const ABTestSystem* rootSystem() {
    const GameRoot* root = GameRoot::GetInstance();
    return root ? &root->abTestSystem() : nullptr;
}

// A missing table, row or integer is no value.
std::optional<int> balanceKey(std::string_view name, std::string_view suffix) {
    const Define* table = Define::Resolve();
    return table ? table->findInt(fmt::format("{}{}", name, suffix)) : std::nullopt;
}

bool inRange(int idx) {
    return idx >= 0 && idx < ABTestSystem::SlotCount;
}

} // namespace

int ABTestKey::GetValue() const {
    const ABTestSystem* system = rootSystem();
    return system ? system->GetABValue(idx) : 0;
}

bool ABTestKey::IsValid() const {
    const ABTestSystem* system = rootSystem();
    return system && system->IsValid(idx);
}

void ABTestSystem::Init() {
    _activeTests.clear();
    _logParameters.clear();
    // Runs before the loop, since SetAbTest reads and writes this array by slot.
    repairArray(UserDataSystem::Get<SystemDataModel>().AbTestValues, SlotCount);
    for (const ABTestKey& key : DeclaredKeys()) {
        SetAbTest(key, true);
        // Comes after the player's own group, so the forced one wins. Group 0 can be forced too;
        // only a negative value means none.
        if (const int forced = forcedGroup ? forcedGroup(key.idx) : -1; forced >= 0)
            Activate(key.idx, forced);
    }
    ApplyExperiments();
}

void ABTestSystem::SetAbTest(const ABTestKey& key, bool forceRefreshWithRemote) {
    if (!inRange(key.idx)) return;
    // A test that is off stays inactive, but its saved group is left for when it is on again.
    if (balanceKey(key.name, "_test").value_or(0) <= 0) return;

    SavedArray<int>& saved = UserDataSystem::Get<SystemDataModel>().AbTestValues;
    const int slot = saved.valueOr(key.idx, 0);
    // 0 means that no group is saved, so a slot of 1 is group 0 and a slot of 3 is group 2.
    int group = slot > 0 ? slot - 1 : -1;
    if (forceRefreshWithRemote || group == -1) {
        const std::optional<int> remote = balanceKey(key.name, "_ab");
        // The slot holds the group + 1, which the largest int would overflow.
        if (remote == std::numeric_limits<int>::max())
            logWarning("[ABTest] {}_ab is too large for a group and is ignored", key.name);
        else if (remote && *remote >= 0) {
            saved[key.idx] = *remote + 1;
            group = *remote;
        }
    }
    // With neither a saved nor a remote group the test stays inactive, and IsValid is false.
    if (group >= 0) Activate(key.idx, group);
}

void ABTestSystem::Activate(int idx, int group) {
    _activeTests[idx] = group;
    _logParameters[fmt::format("ab_test{}", idx)] = GroupLetter(group);
}

int ABTestSystem::GetABValue(int idx) const {
    const auto found = _activeTests.find(idx);
    // Group 0 gives the same answer as an inactive slot; IsValid tells them apart.
    return found == _activeTests.end() ? 0 : found->second;
}

std::map<std::string, std::string> ABTestSystem::LogParameters() {
    const ABTestSystem* system = rootSystem();
    return system ? system->_logParameters : std::map<std::string, std::string>{};
}

void ABTestSystem::ApplyExperiments() const {
    // Variant A splits broken boulders; every other group rolls them down already split.
    StageBalance::SplitEnabled = GetABValue(ABTestKey::BoulderWave.idx) <= 0;
}

std::string ABTestSystem::GroupLetter(int group) {
    return group >= 0 && group <= 8 ? std::string(1, static_cast<char>('A' + group)) : "0";
}

} // namespace qv
