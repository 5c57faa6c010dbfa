/*
 * Keeps the player's guns: it repairs the saved slots at start, loads the guns' values from the
 * tables, and grants and promotes guns and rolls merge results. Slots hold a gun number or -1 for
 * empty. Init must run before the rest. Grants find a slot, choose a gun, write it through grant
 * and raise the inventory event last, so listeners see the finished slot.
 */
#include "game/guns/gun_system.h"

#include "game/boot/game_root.h"
#include "game/economy/balance.h"
#include "game/online/apps_flyer_init.h"
#include "game/save/array_repair.h"
#include "game/save/collection_data_model.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/squad/gun_assets.h"
#include "game/squad/gun_fx_registry.h"
#include "game/tables/define.h"
#include "game/tables/gun_tables.h"

namespace qv {
namespace {

constexpr int starterGun = 0;
constexpr int selectedItemCount = 3;

void applyRow(Gun_Info& gun, const GunInfoData& row) {
    gun.Name = row.name;
    gun.Damage = row.atk_damage;
    gun.type = static_cast<GunType>(row.gun_type);
    gun.AtkSpeed = row.atk_speed;
}

void applyRow(Gun_Info& gun, const GunGradeInfoData& row) {
    gun.ShotgunPelletCount = row.shotgun_pellet;
    gun.ShotgunSpreadAngle = row.shotgun_spread;
    gun.ExplosionRadius = row.explosion_radius;
    gun.MissileExplosionRadius = row.missile_radius;
    gun.MissileSpeed = row.missile_speed;
    gun.LaserBeamWidth = row.laser_width;
    gun.ReflectCount = row.reflect_count;
    gun.ReflectSearchRadius = row.reflect_radius;
    gun.PenetratingBulletLifetime = row.pierce_lifetime;
}

} // namespace

void GunSystem::Init() {
    CollectionDataModel& data = Data();
    if (data.GunSelectedItems.count() != selectedItemCount)
        data.GunSelectedItems = std::vector(selectedItemCount, -1);
    // Without a gun table the collection is left alone, since there would be no entry for the
    // starter gun.
    if (GunCount() > 0 && repairArray(data.GunCollect, GunCount())) data.GunCollect[starterGun] = true;
    if (repairArray(data.OwnedGunList, InventorySize, -1)) data.OwnedGunList[0] = starterGun;
    RefreshBalance();
    // Comes after the refresh, which loads the ad gun's balance.
    AdGun_OnLoaded();
    GunFxRegistry::Preload();
}

void GunSystem::RefreshBalance() {
    // Pets and fish need the colours even without a gun table.
    buildPalettes();
    const GunInfo* guns = GunInfo::Resolve();
    if (!guns) return;
    // GradeOf, used in the loop and by LoadMergeFirstFixed, reads this index.
    BuildGradeIndex();
    const GunGradeInfo* grades = GunGradeInfo::Resolve();
    for (int num = 0; num < GunCount() && num < std::ssize(Gun_list()); ++num) {
        if (const auto* row = guns->GetData(num)) applyRow(Gun_list()[num], *row);
        if (const auto* row = grades ? grades->GetData(GradeOf(num)) : nullptr)
            applyRow(Gun_list()[num], *row);
    }
    LoadMergeFirstFixed();
    LoadAdGunBalance();
}

void GunSystem::LoadMergeFirstFixed() {
    const Define* define = Define::Resolve();
    mergeFirstFixed_ = define ? readBalance<Balance::Gun>(*define).MergeFirstFixed : std::vector<int>();
    // Entry i is the gun for a merge from grade i, so it must have grade i + 1; a negative entry
    // sets none. In {7, -1, 12} gun 7 must be grade 1 and gun 12 grade 3. One wrong entry clears
    // the whole list, which also ends the loop.
    for (int i = 0; i < std::ssize(mergeFirstFixed_); ++i)
        if (mergeFirstFixed_[i] >= 0 && GradeOf(mergeFirstFixed_[i]) != i + 1) mergeFirstFixed_.clear();
}

CollectionDataModel& GunSystem::Data() {
    return UserDataSystem::Get<CollectionDataModel>();
}

std::vector<Gun_Info>& GunSystem::Gun_list() {
    static std::vector<Gun_Info> none;
    return GunAssets::Instance() ? GunAssets::Instance()->Gun_list : none;
}

SavedArray<int>& GunSystem::Owned_Gun_list() const {
    return Data().OwnedGunList;
}

SavedArray<bool>& GunSystem::Gun_Collect() const {
    return Data().GunCollect;
}

int GunSystem::FindFirstEmptyReserve(int deployCount) const {
    const auto& slots = Owned_Gun_list();
    for (int slot = std::max(deployCount, 0); slot < slots.count(); ++slot)
        if (slots[slot] == -1 && !IsReservedSlot(slot)) return slot;
    return -1;
}

int GunSystem::FindGrantSlotForNewUnit(int deployCount) const {
    // An empty deployed slot is best, then the reserved one if it is deployed and empty, then a
    // slot in the reserve, or -1.
    const int free = FindFirstEmptyOwned();
    if (free >= 0 && free < deployCount) return free;
    // Arming the new cat comes before the offer's card, which the grid then moves.
    return ReservedSlot < deployCount && Owned_Gun_list().valueOr(ReservedSlot, 0) == -1 ? ReservedSlot
                                                                                         : free;
}

void GunSystem::grant(int slot, int gunNum) {
    // The slot must be valid and empty, and raising the event is left to the caller.
    Owned_Gun_list()[slot] = gunNum;
    CountWeaponGet(gunNum);
}

int GunSystem::AddSpecificGun(int gunNum) {
    if (gunNum < 0 || gunNum >= GunCount()) return -1;
    // Serves one grant only: it is cleared even if the slot proves taken or out of range, and the
    // first empty slot is used then. An unknown gun returns earlier and leaves it set.
    int slot = std::exchange(PendingGrantSlot, -1);
    if (Owned_Gun_list().valueOr(slot, 0) != -1) slot = FindFirstEmptyOwned();
    if (slot < 0) return -1;
    grant(slot, gunNum);
    OnInventoryChanged.raise(slot);
    return slot;
}

int GunSystem::DrawRandomGun(int grade) {
    const int slot = FindFirstEmptyOwned();
    const int gun = slot >= 0 ? RandomGunOfGrade(grade) : -1;
    if (gun < 0) return -1;
    grant(slot, gun);
    OnInventoryChanged.raise(slot);
    return gun;
}

int GunSystem::GrantLowestGradeGun(int deployCount) {
    const int slot = FindGrantSlotForNewUnit(deployCount);
    if (slot < 0) return -1;
    int gun = -1;
    // Climbs to the first grade that has guns: if grade 0 has none, grade 1 is tried.
    for (int grade = 0; gun < 0 && grade < GradeCount(); ++grade) gun = RandomGunOfGrade(grade);
    if (gun < 0) return -1;
    grant(slot, gun);
    MarkCollected(gun);
    OnInventoryChanged.raise(slot);
    return gun;
}

int GunSystem::RollMergeResult(int fromGrade) const {
    const int grade = fromGrade + 1;
    const int fixed =
        fromGrade >= 0 && fromGrade < std::ssize(mergeFirstFixed_) ? mergeFirstFixed_[fromGrade] : -1;
    // The fixed gun is given until a gun of that grade has been collected. Above the top grade the
    // roll yields -1.
    return fixed >= 0 && !IsGradeCollected(grade) ? fixed : RandomGunOfGrade(grade);
}

bool GunSystem::PromoteReserveIntoDeployZone(int deployCount) {
    auto& slots = Owned_Gun_list();
    const int reserveStart = std::clamp(deployCount, 0, slots.count());
    bool moved = false;
    for (int slot = 0; slot < reserveStart; ++slot) {
        if (slots[slot] != -1) continue;
        int best = -1;
        // On a tie the earlier slot wins. With two deployed slots and grades {2, empty, 1, 3, 3},
        // slot 1 takes the gun in slot 3.
        for (int other = reserveStart; other < slots.count(); ++other)
            if (slots[other] >= 0 && (best < 0 || GradeOf(slots[other]) > GradeOf(slots[best]))) best = other;
        if (best < 0) break;
        std::swap(slots[slot], slots[best]);
        MoveAdGunSlot(best, slot);
        moved = true;
    }
    return moved;
}

bool GunSystem::MarkCollected(int gunNum) {
    // An unknown gun reads as collected, so it is never written or announced.
    if (Gun_Collect().valueOr(gunNum, true)) return false;
    Gun_Collect()[gunNum] = true;
    OnCollectionChanged.raise(gunNum);
    return true;
}

bool GunSystem::IsGradeCollected(int grade) const {
    return std::ranges::any_of(GunsOfGrade(grade),
                               [this](int gun) { return Gun_Collect().valueOr(gun, false); });
}

bool GunSystem::HasCollectedGradeOrHigher(int grade) const {
    for (int higher = std::max(grade, 0); higher < GradeCount(); ++higher)
        if (IsGradeCollected(higher)) return true;
    return false;
}

void GunSystem::CountWeaponGet(int gunNum) {
    const int grade = GradeOf(gunNum);
    if (!GameRoot::LoadComplete() || grade == 0) return;
    auto& counts = UserDataSystem::Get<SystemDataModel>().WeaponGetCounts;
    // The largest of the three lengths, so the array can grow but older counts are not cut off.
    repairArray(counts, std::max({counts.count(), GradeCount(), grade + 1}));
    // Added as a double, as an int at its maximum would overflow.
    counts[grade] = saturate(counts[grade] + 1.0);
    AppsFlyerInit::SendLog_WeaponGet(grade, counts[grade]);
}

int GunSystem::GetWeaponStat() const {
    int best = -1, count = 0;
    for (int gun : Owned_Gun_list()) {
        if (gun < 0 || GradeOf(gun) < best) continue;
        // Must come before best is updated. Grades 2, 4 and 4 give (4 + 1) * 1000 + 2 = 5002; no
        // guns give 0.
        count = GradeOf(gun) > best ? 1 : count + 1;
        best = GradeOf(gun);
    }
    return (best + 1) * 1000 + count;
}

} // namespace qv
