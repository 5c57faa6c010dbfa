/*
 * Runs a timed gun offer: a merge into a listed grade places a gun in a reserve slot, and the
 * offer ends when the player acquires that gun or its time runs out. The state is three saved
 * fields, slot, gun and end time, and an end time above 0 is what says that an offer exists. The
 * getters answer through that test, so they give -1 or 0 without an offer. Both endings go through
 * AdGun_Clear, then save and reload the grid.
 */
#include "game/guns/gun_system.h"

#include "game/ads/admob.h"
#include "game/boot/gamemanager.h"
#include "game/boot/time_system.h"
#include "game/economy/balance.h"
#include "game/online/server_config_system.h"
#include "game/save/array_repair.h"
#include "game/save/collection_data_model.h"
#include "game/tables/define.h"

namespace qv {
namespace {

// The index check comes first because the saved slot may lie outside the list. A slot that now
// holds another gun fails too.
bool offerIsInItsSlot(const CollectionDataModel& data) {
    return data.OwnedGunList.hasIndex(data.AdGunSlotIndex) &&
           data.OwnedGunList[data.AdGunSlotIndex] == data.AdGunNum;
}

} // namespace

// The grades must be loaded before this runs: with GradeCount() at 0 no listed grade passes the
// filter.
void GunSystem::LoadAdGunBalance() {
    const Define* define = Define::Resolve();
    if (!define) return;
    const auto values = readBalance<Balance::Gun>(*define);
    const std::string grades = values.AdGrades.value_or("");
    // Blank text keeps the current list. Text without one usable grade empties it, and then no
    // merge makes an offer. With five grades, "2;9" leaves only 2.
    if (!trim(grades).empty()) {
        adGunGrades_.clear();
        for (std::string_view piece : split(grades, ';'))
            if (const int grade = parseInt(piece).value_or(-1); grade >= 0 && grade < GradeCount())
                adGunGrades_.push_back(grade);
    }
    if (const int duration = values.AdDurationSec.value_or(0); duration > 0) adGunDurationSec_ = duration;
}

void GunSystem::AdGun_OnLoaded() {
    if (GradeCount() > 0) repairArray(Data().AdGunGranted, GradeCount());
    if (Has_AdRewardGun() && (!offerIsInItsSlot(Data()) || AD_Gun_RemainSec() <= 0)) AdGun_Clear(true);
}

bool GunSystem::Has_AdRewardGun() const {
    return Data().AdGunEndUtcTicks > 0;
}

int GunSystem::AD_Gun_SlotIndex() const {
    return Has_AdRewardGun() ? Data().AdGunSlotIndex : -1;
}

int GunSystem::AD_Gun_Num() const {
    return Has_AdRewardGun() ? Data().AdGunNum : -1;
}

// Goes negative once the end has passed, so callers compare with 0 instead of testing for
// equality.
double GunSystem::AD_Gun_RemainSec() const {
    return Has_AdRewardGun() ? (DateTime{Data().AdGunEndUtcTicks} - seenUtcNow()).totalSeconds() : 0;
}

void GunSystem::AdGunEvent_OnMerged(int mergedGunNum, int deployCount) {
    const int grade = GradeOf(mergedGunNum);
    if (!ServerConfigSystem::AdGunOn() || std::ranges::count(adGunGrades_, grade) == 0) return;
    // A grade outside the saved array counts as already granted, which also keeps the write to
    // AdGunGranted below in range.
    if (Data().AdGunGranted.valueOr(grade, true) || Has_AdRewardGun()) return;
    const int gun = RandomGunOfGrade(grade);
    if (gun < 0) return;
    PlaceAdRewardGun(gun, adGunDurationSec_, deployCount);
    Data().AdGunGranted[grade] = true;
    Gamemanager::SaveGame();
}

int GunSystem::PlaceAdRewardGun(int gunNum, int durationSec, int deployCount) {
    const int slot = FindFirstEmptyReserve(deployCount);
    if (slot < 0) return -1;
    CollectionDataModel& data = Data();
    data.OwnedGunList[slot] = gunNum;
    data.AdGunSlotIndex = slot;
    data.AdGunNum = gunNum;
    // Stores the end, not a countdown: with a duration of 1800, the remaining time reads 1200
    // after 600 seconds.
    data.AdGunEndUtcTicks = seenUtcNow().addSeconds(durationSec).ticks;
    OnInventoryChanged.raise(slot);
    return slot;
}

void GunSystem::MoveAdGunSlot(int fromSlot, int toSlot) {
    if (Is_AdRewardSlot(fromSlot)) Data().AdGunSlotIndex = toSlot;
}

void GunSystem::AdRewardGun_TryWatch() {
    if (AD_Gun_RemainSec() > 0 && Admob::instance) Admob::instance->ShowRewardAd(AD_Type::AD_Reward_Gun);
}

bool GunSystem::AdRewardGun_Acquire() {
    if (!Has_AdRewardGun()) return false;
    // Passing false leaves the gun in its slot, where it is now an ordinary gun.
    AdGun_Clear(false);
    saveAndReload();
    return true;
}

void GunSystem::AdGun_UpdateOneSecond() {
    // An ad on screen may still pay for the gun.
    if (Has_AdRewardGun() && !Admob::IsShowing() && AD_Gun_RemainSec() <= 0) AdRewardGun_Expire();
}

void GunSystem::AdRewardGun_Expire() {
    AdGun_Clear(true);
    saveAndReload();
}

void GunSystem::AdGun_Clear(bool removeFromInventory) {
    // Without an offer the fields read slot 0 and gun 0, which is the starter's place.
    if (!Has_AdRewardGun()) return;
    CollectionDataModel& data = Data();
    // Must come before the fields are zeroed, as it reads the slot from them. A different gun in
    // that slot is left alone.
    if (removeFromInventory && offerIsInItsSlot(data)) data.OwnedGunList[data.AdGunSlotIndex] = -1;
    data.AdGunEndUtcTicks = data.AdGunSlotIndex = data.AdGunNum = 0;
}

void GunSystem::saveAndReload() {
    Gamemanager::SaveGame();
    ReloadGunUI();
}

} // namespace qv
