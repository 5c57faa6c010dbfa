#pragma once

#include "base/event.h"
#include "engine/assets/sprite.h"
#include "game/save/collection_data_model.h"

namespace qv {

// The bonuses are percent.
struct Fish_Info {
    std::string Name;
    int Damage = 0;
    int CriVal = 0;
    float CriPer = 0;
    bool is_Unlock = false;
    // CriPer as the table gives it, for texts without float noise.
    int criHundredths = 0;
};

// The fish tank in the save. A fish is only its grade, and every fish in the tank strengthens the squad.
class FishSystem {
public:
    static constexpr int MAX_FISH = 20;

    // After draws, merges and the daily reset; not after moves. There is none before the root.
    static Event<>& OnInventoryChanged();

    // The balance values, built in until the tables are read.
    struct Values {
        int MAX_GRADE = 12;
        int FreeGacha_MaxCount = 5;
        int FreeGacha_NoAdCount = 3;
        int PremiumGachaCost = 200;
    };
    Values balance;
    // The run's, or the built-in ones while there is no root.
    static const Values& values();
    static int MAX_GRADE() { return values().MAX_GRADE; }
    static int FreeGacha_MaxCount() { return values().FreeGacha_MaxCount; }
    static int FreeGacha_NoAdCount() { return values().FreeGacha_NoAdCount; }
    static int PremiumGachaCost() { return values().PremiumGachaCost; }

    // By grade. Empty until the table has been read.
    std::vector<Fish_Info> Fish_info_list;
    // Percent for each grade above the draw's base grade.
    std::vector<float> GachaChances{40, 30, 20, 10};

    // Null until boot completes.
    static FishSystem* Sys();

    void Init();
    void RefreshBalance();
    void OnDailyReset();

    static CollectionDataModel& Data();
    static SavedArray<int>& Inventory() { return Data().FishInventory; }
    static int& FreeGachaCount() { return Data().FreeGachaCount; }

    int FishCount() const;
    int FindEmptySlot() const;
    bool IsInventoryFull() const { return FindEmptySlot() == -1; }
    bool ShouldAlert_return() const;
    int GetFishStat() const;
    // Null for an unknown grade.
    const Fish_Info* infoOf(int grade) const;

    // Returns the grade, or -1 when the tank is full. The caller pays.
    int GachaGrant(bool premium);
    int RollGrade(int baseGrade) const;
    // Merges the fish at indexA into the one at indexB. Returns the new grade, or -1.
    int TryFusion(int indexA, int indexB);
    bool MoveFish(int from, int to);
    void AfterInventoryChanged();

    // All 0 until boot completes.
    static int GetTotalDamage();
    static float GetTotalCriPer();
    static int GetTotalCriVal();
    static int totalCriHundredths();

    // Empty before boot completes and for an unknown grade.
    static Sprite GetFishSprite(int grade);
    static Color Degree_Color_return(int grade);

private:
    static int TotalOf(int Fish_Info::*pick);

    Event<> onInventoryChanged_;
    static float TotalOfFloat(float Fish_Info::*pick);
};

} // namespace qv
