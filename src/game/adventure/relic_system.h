#pragma once

#include "base/event.h"
#include "base/vexnum.h"
#include "game/adventure/adventure_system.h"
#include "game/save/collection_data_model.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// Types 0 to 8 come in three tiers of damage, money and critical damage; 9 to 12 grow linearly.
enum class Relic_Type {
    Dmg_0,
    Dmg_1,
    Dmg_2,
    Money_0,
    Money_1,
    Money_2,
    CriDmg_0,
    CriDmg_1,
    CriDmg_2,
    MoveSpeed,
    Offline,
    Rebirth,
    Skip
};

// One relic: its kind and the saved record it reads and writes.
struct Relic_Info {
    Relic_Type Type = Relic_Type::Dmg_0;
    Core_Type CoreType = Core_Type::Forest;
    int index = 0;

    RelicDataModel& record() const;
    int& Lv() const { return record().Lv; }
    int& Count() const { return record().Count; }
    bool& is_Unlock() const { return record().IsUnlock; }
};

struct RelicConfig {
    static constexpr int RelicCount = 15;
    static constexpr int PerCoreType = 5;
    // Index = core type × 5 + place in the core type's group.
    static constexpr std::array<Relic_Type, RelicCount> Types{
        Relic_Type::Dmg_0,    Relic_Type::Dmg_1,     Relic_Type::Dmg_2,    Relic_Type::Rebirth,
        Relic_Type::Skip,     Relic_Type::Money_0,   Relic_Type::Money_1,  Relic_Type::Money_2,
        Relic_Type::Offline,  Relic_Type::Skip,      Relic_Type::CriDmg_0, Relic_Type::CriDmg_1,
        Relic_Type::CriDmg_2, Relic_Type::MoveSpeed, Relic_Type::Skip};
};

// The fifteen relics, drawn with adventure cores, and the seven bonuses that their values add up to.
class RelicSystem {
public:
    // There is none before the root.
    static Event<>& OnRelicChanged();

    // The balance values, built in until the table is read.
    struct Values {
        int DrawPrice_ = 20;
        double Value_Base = 105.0;
        double Value_Growth = 1.05;
        int Balance_MaxLv = 300;
        int Linear_MaxLv = 50;
        double Tier1_Mult = 1.5;
        double Tier2_Mult = 2.0;
        int MoveSpeed_Per = 2, MoveSpeed_Base = 2;
        int Offline_Per = 10, Offline_Base = 10;
        int Rebirth_Per = 5, Rebirth_Base = 5;
        int Skip_Per = 2, Skip_Base = 2;
        int Price_Per = 2, Price_Base = 2, Price_Min = 2, Price_Max = 50;
    };
    // The run's, or the built-in ones while there is no root.
    static const Values& values();

    // By relic level, each Balance_MaxLv + 1 long once the balance has been read; until then empty, and every
    // relic is worth 0.
    std::vector<Vexnum> Damage_Balance, Money_Balance, CriDmg_Balance;
    std::vector<Relic_Info> Relic_list;

    // Null until boot completes.
    static RelicSystem* Sys();
    static CollectionDataModel& Data();

    void Init();
    void RefreshBalance();
    void Value_Reload();

    static Vexnum Relic_Value_return(const Relic_Info& info);
    static int MaxLv_return(Relic_Type type);
    static int Relic_UpgradePrice_return(int lv);
    bool Relic_Upgrade(const Relic_Info& info);
    // Nothing when the cores do not cover count × DrawPrice.
    std::optional<std::vector<Relic_Info>> Relic_Draw(Core_Type coreType, int count);
    Relic_Info Relic_Random_Get(Core_Type coreType);
    Relic_Info Relic_PickByType(Core_Type coreType) const;
    Relic_Info Relic_info_return(Core_Type coreType, int i) const;
    Relic_Info Relic_info_Random_return() const;
    int Relic_Count_return(Core_Type coreType, int i) const;
    static std::string Relic_Name_return(const Relic_Info& info);
    static std::string Relic_Explain_return(const Relic_Info& info);

    // Percent factors: 100 before boot has completed.
    static Vexnum Dmg_Value();
    static Vexnum CriDmg_Value();
    static Vexnum Money_Value();
    static int Rebirth_Value();
    // Percent bonuses: 0 before boot has completed.
    static int MoveSpeed_Value();
    static int Skip_Value();
    // Minutes added to the offline cap.
    static int Offline_Value();
    static int DrawPrice() { return values().DrawPrice_; }

private:
    Values values_;
    Event<> onRelicChanged_;
    Vexnum dmgValue = 100, moneyValue = 100, criDmgValue = 100;
    int moveSpeedValue = 0, offlineValue = 0, skipValue = 0, rebirthValue = 100;
};

} // namespace qv
