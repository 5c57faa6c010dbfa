/*
 * Lets a developer force an experiment's group by storing it in the settings by slot. A static
 * initialiser hands GetCheatOverride to ABTestSystem, whose Init asks it for each declared slot;
 * setting or clearing a group takes effect at once.
 */
#include "game/online/ab_test_system.h"
#include "services/services.h"
#include "services/stored_settings.h"

#include <fmt/format.h>

namespace qv {
namespace {

std::string cheatKey(int idx) {
    return fmt::format("{}{}", ABTestSystem::CheatPrefKeyPrefix, idx);
}

// A forced group stays in force at later starts of a development build until it is cleared.
const bool forcedGroupsApply = (ABTestSystem::forcedGroup = &ABTestSystem::GetCheatOverride, true);

} // namespace

bool ABTestSystem::HasCheatOverride(int idx) {
    return services().settings->has(cheatKey(idx));
}

int ABTestSystem::GetCheatOverride(int idx) {
    return services().settings->getInt(cheatKey(idx), -1);
}

void ABTestSystem::SetCheatOverride(int idx, int value) {
    // Checked first, so a slot out of range is neither stored nor activated.
    if (idx < 0 || idx >= SlotCount) return;
    services().settings->setInt(cheatKey(idx), value);
    Activate(idx, value);
    ApplyExperiments();
}

void ABTestSystem::ClearCheatOverride(int idx) {
    services().settings->remove(cheatKey(idx));
    // The slot is now inactive and reads as 0; the player's own group returns with the next Init.
    _activeTests.erase(idx);
    _logParameters.erase(fmt::format("ab_test{}", idx));
    ApplyExperiments();
}

void ABTestSystem::ClearAllCheatOverrides() {
    for (const ABTestKey& key : DeclaredKeys()) ClearCheatOverride(key.idx);
}

} // namespace qv
