/*
 * Keeps the owned skins and the worn one in the save model, and turns the owned ones into three
 * cached percent totals. RefreshBalance copies the table's bonuses and prices into arrays, and
 * RecalcAccums sums those bonuses over the unlock flags, so a change to either side needs a new
 * sum. The static getters read the cached totals by way of GameRoot.
 */
#include "game/skins/skin_system.h"

#include "game/boot/atlas_manager.h"
#include "game/boot/config_element.h"
#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/save/array_repair.h"
#include "game/save/collection_data_model.h"
#include "game/save/user_data_system.h"
#include "game/squad/unit_manager.h"
#include "game/tables/collection_tables.h"
#include "game/tables/localize.h"

namespace qv {
namespace {

constexpr int neutral = 100;

struct SkinAssets {
    std::vector<Color> Skin_Colors;
    FIELDS(Skin_Colors)
};

Sprite spriteOf(int num, std::string SkinInfoData::*column) {
    const SkinInfo* table = GameRoot::LoadComplete() ? SkinInfo::Resolve() : nullptr;
    const SkinInfoData* row = table ? table->GetData(num) : nullptr;
    return row ? AtlasManager::GetSprite(Atlas::Atlas_InGame, row->*column) : Sprite();
}

} // namespace

void SkinSystem::Init() {
    // Taken before repairArray can change the array: only a save that held no flags at all gets
    // skin 0 granted.
    const bool hadFlags = !Skin_Unlock().empty();
    repairArray(Skin_Unlock(), SkinCount);
    if (!hadFlags) Skin_Unlock()[0] = true;
    // A saved number outside the array falls back to skin 0, which is_Unlock accepts whatever its
    // flag says.
    if (!Skin_Unlock().hasIndex(Selected_num())) setSelected_num(0);
    RefreshBalance();
}

void SkinSystem::RefreshBalance() {
    const SkinInfo* table = SkinInfo::Resolve();
    if (!table) return;
    for (int num = 0; num < SkinCount; ++num) {
        const SkinInfoData* row = table->GetData(num);
        // A missing row leaves the values already in the arrays, zero at first, and the other rows
        // still load.
        if (!row) continue;
        Skin_list[num] = {row->damage, row->speed, row->money};
        Price_Balance[num] = row->price;
    }
    RecalcAccums();
}

CollectionDataModel& SkinSystem::Data() {
    return UserDataSystem::Get<CollectionDataModel>();
}

SavedArray<bool>& SkinSystem::Skin_Unlock() const {
    return Data().SkinUnlock;
}

int SkinSystem::Selected_num() const {
    return Data().SkinSelectedNum;
}

void SkinSystem::setSelected_num(int num) {
    Data().SkinSelectedNum = num;
}

int SkinSystem::AccumOf(int SkinSystem::*pick) {
    return GameRoot::LoadComplete() ? GameRoot::Instance().skinSystem().*pick : neutral;
}

void SkinSystem::RecalcAccums() {
    // Bonuses add up and don't multiply: owned bonuses of 5 and 20 give 125. The sum is a double,
    // so large bonuses can't overflow an int before saturate brings the result into range.
    const auto sum = [this](int Skin_info::*bonus) {
        double total = neutral;
        for (int num = 0; num < SkinCount; ++num)
            if (Skin_Unlock().valueOr(num, false)) total += Skin_list[num].*bonus;
        return is_skinValueZero ? neutral : saturate(total);
    };
    damageAccum = sum(&Skin_info::Damage);
    speedAccum = sum(&Skin_info::Speed);
    moneyAccum = sum(&Skin_info::Money);
    // These two calls follow the three assignments, so whatever they recompute reads the new
    // totals.
    CurrencySystem::InvalidateMoneyCache();
    Unit_manager::Balance_Reload();
}

bool SkinSystem::is_Unlock(int num) const {
    return num == 0 || Skin_Unlock().valueOr(num, false);
}

bool SkinSystem::TryPurchase(int num) {
    // hasIndex comes first to turn away bad numbers before Price_return, whose at() throws out of
    // range. An owned skin is refused too, so it can't be charged for twice.
    if (!Skin_Unlock().hasIndex(num) || is_Unlock(num) || CurrencySystem::Dia() < Price_return(num))
        return false;
    // The charge saves, and that save must already hold the skin.
    Skin_Unlock()[num] = true;
    CurrencySystem::Lose_Dia(Price_return(num), CurrencySystem::DiaUse_Type::Skin);
    RecalcAccums();
    OnSkinChanged.raise();
    return true;
}

bool SkinSystem::TrySelect(int num) {
    if (!is_Unlock(num)) return false;
    setSelected_num(num);
    // Wearing a skin changes no bonus, so the totals need no new sum here.
    Unit_manager::Skin_Reload();
    OnSkinChanged.raise();
    return true;
}

Sprite SkinSystem::GetSkinSprite(int num) {
    return spriteOf(num, &SkinInfoData::icon_key);
}

Sprite SkinSystem::GetSkinBoneSprite(int num) {
    return spriteOf(num, &SkinInfoData::bone_key);
}

Color SkinSystem::skinColor(int num) {
    // Loaded on the first call and kept for the rest of the run.
    static const auto colors = ConfigElement::load("SkinAssets").as<SkinAssets>().Skin_Colors;
    return num >= 0 && num < std::ssize(colors) ? colors[num] : Color();
}

std::string SkinSystem::skinName(int num) {
    // The number is padded to two digits, so 7 looks up Skin_Name_07.
    return localize(fmt::format("Skin_Name_{:02}", num));
}

} // namespace qv
