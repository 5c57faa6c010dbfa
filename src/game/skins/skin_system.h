#pragma once

#include "base/event.h"
#include "engine/assets/sprite.h"
#include "game/save/saved_array.h"

#include <array>

namespace qv {

struct CollectionDataModel;

// Bonus percents while the skin is owned.
struct Skin_info {
    int Damage = 0, Speed = 0, Money = 0;
};

// Every owned skin adds its bonuses, worn or not; the selected one dresses the squad.
class SkinSystem {
public:
    static constexpr int SkinCount = 40;

    std::array<Skin_info, SkinCount> Skin_list{};
    std::array<int, SkinCount> Price_Balance{};
    Event<> OnSkinChanged;

    void Init();
    void RefreshBalance();
    static CollectionDataModel& Data();
    SavedArray<bool>& Skin_Unlock() const;
    int Selected_num() const;
    void setSelected_num(int num);

    // The summed percents: 100 is neutral, and the answer before boot.
    static int Damage_Accum() { return AccumOf(&SkinSystem::damageAccum); }
    static int Speed_Accum() { return AccumOf(&SkinSystem::speedAccum); }
    static int Money_Accum() { return AccumOf(&SkinSystem::moneyAccum); }
    void RecalcAccums();

    bool is_Unlock(int num) const;
    int Price_return(int num) const { return Price_Balance.at(num); }
    bool TryPurchase(int num);
    bool TrySelect(int num);

    // The portrait. Empty before boot or without a row.
    static Sprite GetSkinSprite(int num);
    // The body, "Skin_07_Body"; the other parts of the rig share its prefix.
    static Sprite GetSkinBoneSprite(int num);
    Sprite Skin_Bone_return() const { return GetSkinBoneSprite(Selected_num()); }
    Color Skin_Color_return() const { return skinColor(Selected_num()); }
    static Color skinColor(int num);
    static std::string skinName(int num);

    void CheatUnlockAll();
    void CheatSetValueZero(bool zero);

private:
    static int AccumOf(int SkinSystem::*pick);

    int damageAccum = 100, speedAccum = 100, moneyAccum = 100;
    bool is_skinValueZero = false;
};

} // namespace qv
