#pragma once

#include "base/event.h"
#include "game/online/ab_test_system.h"
#include "game/ui/ui_base.h"

#include <optional>

namespace qv {

class Text;
class TextField;

// Jumps the game state around for testing. Only a development build has it; each button calls one of the
// operations below, and most say what they did in a short toast.
class PopupCheat final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupCheat";

    static constexpr int CheatGoldPriceMultiplier = 1000000, CheatRubyPriceMultiplier = 1000;
    static constexpr int AbCheatGroupCount = 2;

    // Opens the panel unless it is open and showing.
    static void Open();
    // Hides the panel when it is open and showing, otherwise opens it.
    static void Toggle();

    static std::string RankToggleLabel();
    // One line for each declared A/B test, the selected one marked.
    static std::string ABTestLabel(int selected);
    static std::string GroupName(int value);

    void OnShowBefore() override;
    void OnHideAfter() override;

    // Stage and unlocks.
    void ContentsUnlock();
    void MapMove();
    // The leaderboard and its rank-up popups.
    void Rank_Toggle();
    void RankReset();
    void RankUp_Preview();
    // Currencies and collections.
    void GetGold();
    void GetMissionEXP();
    void GetDia();
    void GetRuby();
    void GetSkin();
    void SkinValue_Zero();
    void SkinValue_Reload();
    void GetGun();
    void GetPet();
    void Gun_Reset();
    void UpgradeReset();
    // Shop offers, seasons and timers.
    void NewSeason();
    void Shop_Reset();
    void StepUp_Reset();
    void StepUp_Remain30s();
    void AdGun_Reset();
    void AdGun_GiveB();
    void AdGun_Remain30s();
    void WeeklyGun_ResetCounts();
    void WeeklyGun_NextWeek();
    // Forced A/B groups.
    void ABTest_SelectNext();
    void ABTest_CycleGroup();
    void ABTest_ClearOverride();

    static inline int _rankUpPreviewIdx = 0;

private:
    // A whole number typed in the field; nothing for anything else.
    static std::optional<int> readInt(const Ref<TextField>& field);
    // The selected declared test; none, after a toast that says so, when no test is declared.
    std::optional<ABTestKey> selectedTest() const;
    void RefreshRankLabel();
    void RefreshABLabel();

    Ref<TextField> Stage_Field, Wave_Field, GunDegree_Field, PetDegree_Field;
    Ref<Text> RankToggle_txt, ABTest_txt;
    FIELDS_WITH(CommonUIBase, Stage_Field, Wave_Field, GunDegree_Field, PetDegree_Field, RankToggle_txt,
                ABTest_txt, ContentsUnlock, MapMove, Rank_Toggle, RankReset, RankUp_Preview, GetGold,
                GetMissionEXP, GetDia, GetRuby, GetSkin, SkinValue_Zero, SkinValue_Reload, GetGun, GetPet,
                Gun_Reset, UpgradeReset, NewSeason, Shop_Reset, StepUp_Reset, StepUp_Remain30s, AdGun_Reset,
                AdGun_GiveB, AdGun_Remain30s, WeeklyGun_ResetCounts, WeeklyGun_NextWeek, ABTest_SelectNext,
                ABTest_CycleGroup, ABTest_ClearOverride)

    int _abSelected = 0;
    Subscription loginChanged_;
};

// The panel's other controls, for what no game path reaches: the daily check's and the missions' days, the
// adventure, the ads that no mode shows yet and the services' faults. Another feature's controls can sit
// beside it on the panel's root in a component of their own, as their buttons name only what they call.
class CheatPanelExtras final : public Component {
public:
    void DailyCheck_RewindDay();
    void Mission_SeasonEnd();
    void Mission_DayEnd();
    void Adventure_Open();
    void Adventure_FinishAll();
    void Adventure_FinishShown();
    void Adventure_ChargeTicket();
    void AdsRemoveForced_Open();
    void Banner_Toggle();
    void Fault_SelectNext();
    void Fault_Fail();
    void Fault_Cancel();
    void Fault_Stall();
    void Fault_Twice();
    void Fault_Slow();

private:
    void onEnable() override { RefreshFaultLabel(); }
    void RefreshFaultLabel();
    void injectFault(int fault);
    void hidePanel();

    Ref<Text> Fault_txt;
    FIELDS(Fault_txt, DailyCheck_RewindDay, Mission_SeasonEnd, Mission_DayEnd, Adventure_Open,
           Adventure_FinishAll, Adventure_FinishShown, Adventure_ChargeTicket, AdsRemoveForced_Open,
           Banner_Toggle, Fault_SelectNext, Fault_Fail, Fault_Cancel, Fault_Stall, Fault_Twice, Fault_Slow)

    int _faultSelected = 0;
};

// Marks the developer control that opens the panel. It has no fields and no behaviour.
class CheatOpener final : public Component {};

} // namespace qv
