/*
 * Cheats that fill the inventory with a grade's guns and clear, grant or retime the ad gun,
 * working directly on the saved data.
 */
#include "engine/scene/time.h"
#include "game/boot/time_system.h"
#include "game/guns/gun_system.h"
#include "game/save/collection_data_model.h"

namespace qv {

bool GunSystem::CheatAddDegreeSet(int grade) {
    if (grade < 0 || grade >= GradeCount()) return false;
    // A grade without guns places nothing and still returns true.
    bool placedAll = true, placedAny = false;
    for (int gun : GunsOfGrade(grade)) {
        if (!is_EmptySlot_Exist()) {
            placedAll = false;
            break;
        }
        Owned_Gun_list()[FindFirstEmptyOwned()] = gun;
        placedAny = true;
    }
    // The guns placed before the inventory filled stay, and the views must show them.
    if (placedAny) ReloadGunUI();
    return placedAll;
}

void GunSystem::Cheat_ResetAdGun() {
    AdGun_Clear(true);
    Data().AdGunGranted.assign(Data().AdGunGranted.size(), false);
    saveAndReload();
}

bool GunSystem::Cheat_GiveAdGun(int grade, int deployCount) {
    // The old ad gun goes first, even if no new one can be placed afterwards.
    AdGun_Clear(true);
    const int gun = RandomGunOfGrade(grade);
    const bool placed = gun >= 0 && PlaceAdRewardGun(gun, adGunDurationSec_, deployCount) >= 0;
    saveAndReload();
    return placed;
}

void GunSystem::Cheat_SetAdGunRemain(double seconds) {
    if (!Has_AdRewardGun()) return;
    // The save holds an end time, so 60 means one minute from now.
    Data().AdGunEndUtcTicks = seenUtcNow().addSeconds(seconds).ticks;
    saveAndReload();
}

} // namespace qv
