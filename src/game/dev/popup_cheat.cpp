/*
 * Carries out the developer panel's buttons: it reads numbers typed in the fields, calls the
 * game's systems directly and reports in toasts. Operations that reach a system through the game
 * root get it from root(), which is null until loading completes, and then skip that call.
 * PopupCheat holds the game cheats and the A/B selection, CheatPanelExtras the service faults and
 * the remaining features. hidePanel expects both components on one node. Labels are redrawn by
 * explicit Refresh calls, so code that changes what they show must call one.
 */
#include "game/dev/popup_cheat.h"

#include "base/parse.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "game/ads/admob.h"
#include "game/adventure/adventure_screens.h"
#include "game/adventure/adventure_system.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/stage_progress.h"
#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/economy/upgrade_system.h"
#include "game/guns/gun_item.h"
#include "game/guns/gun_system.h"
#include "game/online/ab_test_system.h"
#include "game/online/popup_rank_up.h"
#include "game/online/popup_rank_up_big.h"
#include "game/online/rank_system.h"
#include "game/pets/pet_system.h"
#include "game/progress/daily_check_system.h"
#include "game/progress/mission_system.h"
#include "game/progress/popup_daily_check.h"
#include "game/progress/tutorial_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/shop/popup_ads_remove_forced.h"
#include "game/shop/shop_system.h"
#include "game/shop/step_up_system.h"
#include "game/shop/weekly_gun_system.h"
#include "game/skins/skin_system.h"
#include "game/ui/popup_toast.h"
#include "game/ui/ui_system.h"
#include "services/service_faults.h"
#include "services/services.h"

#include <algorithm>
#include <array>
#include <set>

namespace qv {

REGISTER_COMPONENT(PopupCheat)
REGISTER_COMPONENT(CheatPanelExtras)
REGISTER_COMPONENT(CheatOpener)

namespace {

constexpr int MissionExpGrant = 3000, DiaGrant = 1000000;
constexpr int GoldFloor = 1000, RubyFloor = 100, RubyUpgradeCount = 3;
// Several toasts and labels spell such values out as text, like wave 5, 30 seconds and the 5s
// suffix, so a changed constant needs its texts changed as well.
constexpr int BestStageValue = 1000, MaxWave = 5, AdGunGrade = 2;
constexpr double OfferRemainSeconds = 30, SlowServiceSeconds = 5;

// The local providers' calls that a developer most often wants to see fail.
constexpr std::array<std::string_view, 12> FaultCalls{
    "store.purchase",     "ads.load",        "ads.show",          "ads.interstitial.load",
    "ads.banner.load",    "identity.signIn", "leaderboard.login", "leaderboard.updateStatistic",
    "remoteConfig.fetch", "documents.read",  "documents.write",   "http.send"};

// Null while loading, even if the instance exists already, so callers must test it.
GameRoot* root() {
    return GameRoot::LoadComplete() ? GameRoot::GetInstance() : nullptr;
}

// The panel's own record of the calls Fault_Slow has delayed, read by the label and the toggle. As
// a function static it outlives a closed panel, and std::less<> lets a string_view be looked up
// without building a string.
std::set<std::string, std::less<>>& slowedCalls() {
    static std::set<std::string, std::less<>> calls;
    return calls;
}

void toast(std::string message) {
    PopupToast::Alert(std::move(message));
}

} // namespace

void PopupCheat::Open() {
    if (!UISystem::exists()) return;
    const PopupCheat* panel = ui().GetUI<PopupCheat>();
    // An open panel whose node is inactive in the hierarchy does not count as showing, so it is
    // opened again.
    if (panel && ui().isOpen<PopupCheat>() && panel->node().activeInHierarchy()) return;
    ui().OpenUI<PopupCheat>();
}

void PopupCheat::Toggle() {
    if (!UISystem::exists()) return;
    PopupCheat* panel = ui().GetUI<PopupCheat>();
    if (panel && ui().isOpen<PopupCheat>() && panel->node().activeInHierarchy()) return panel->Hide();
    Open();
}

void PopupCheat::OnShowBefore() {
    CommonUIBase::OnShowBefore();
    // Catches a login that finishes while the panel is up. The callback captures this, so
    // OnHideAfter drops the subscription.
    loginChanged_ = RankSystem::OnLoginStateChanged.subscribe([this](bool) { RefreshRankLabel(); });
    RefreshRankLabel();
    RefreshABLabel();
}

void PopupCheat::OnHideAfter() {
    loginChanged_.reset();
    CommonUIBase::OnHideAfter();
}

std::optional<int> PopupCheat::readInt(const Ref<TextField>& field) {
    // An unset field and unreadable text both give nothing, and the callers then stop without a
    // toast.
    return field ? parseInt(field->value()) : std::nullopt;
}

std::string PopupCheat::RankToggleLabel() {
    return root() && RankSystem::IsLoggedIn() ? "랭킹: ON" : "랭킹: OFF";
}

std::string PopupCheat::GroupName(int value) {
    // 0 to 8 become A to I, while 9 stays 9 and -1 stays -1.
    return value >= 0 && value <= 8 ? std::string(1, static_cast<char>('A' + value)) : std::to_string(value);
}

std::string PopupCheat::ABTestLabel(int selected) {
    auto keys = ABTestSystem::DeclaredKeys();
    if (keys.empty()) return "선언된 실험 없음 (ABTestKey에 추가하면 여기 나옵니다)";
    // The same order as in selectedTest, so the marked line is the test that the buttons act on.
    std::ranges::sort(keys, {}, &ABTestKey::idx);
    const int count = static_cast<int>(keys.size());
    // Wraps a negative selection too: with 3 tests, -1 marks position 2 and 4 marks position 1.
    const int marked = ((selected % count) + count) % count;
    const ABTestSystem* system = root() ? &root()->abTestSystem() : nullptr;
    std::string label;
    for (int i = 0; i < count; ++i) {
        const ABTestKey& key = keys[static_cast<size_t>(i)];
        const bool forced = ABTestSystem::HasCheatOverride(key.idx);
        // A forced group wins over the assigned one. Until loading completes there is no system to
        // ask, so an unforced test shows group A and inactive.
        const int value = forced   ? ABTestSystem::GetCheatOverride(key.idx)
                          : system ? system->GetABValue(key.idx)
                                   : 0;
        const std::string_view status = forced                               ? "치트"
                                        : system && system->IsValid(key.idx) ? "활성"
                                                                             : "비활성";
        if (i > 0) label += '\n';
        label += fmt::format("{}[{}] {} : {} ({})", i == marked ? "> " : "   ", key.idx, key.name,
                             GroupName(value), status);
    }
    return label;
}

void PopupCheat::RefreshRankLabel() {
    if (RankToggle_txt) RankToggle_txt->setText(RankToggleLabel());
}

void PopupCheat::RefreshABLabel() {
    if (ABTest_txt) ABTest_txt->setText(ABTestLabel(_abSelected));
}

void PopupCheat::ContentsUnlock() {
    StageProgress::setStage_Value_Max(BestStageValue);
    Boulder_manager::Contents_Lock_Reload();
    if (GameRoot* game = root()) game->tutorialSystem().SetCleared();
}

void PopupCheat::MapMove() {
    const std::optional<int> stage = readInt(Stage_Field), wave = readInt(Wave_Field);
    if (!stage || !wave) return;
    if (*stage <= 0 || *wave <= 0) return toast("0보다 커야됩니다");
    if (*wave > MaxWave) return toast("웨이브는 5가 최대");
    // The panel counts from 1, the progress from 0. Stage 3, wave 2 stores stage 2, level 1 and a
    // rebirth maximum of 2 * 10 + 1 = 21, so each stage spans ten steps of that value.
    StageProgress::setStage_Now(*stage - 1);
    StageProgress::setLevel_Now(*wave - 1);
    StageProgress::setRebirth_Stage_Value_Max((*stage - 1) * 10 + (*wave - 1));
    // Without an active Boulder_manager the new position is only stored, and no map is reloaded
    // here.
    if (Boulder_manager::Active()) Boulder_manager::instance->Reload_Map();
}

void PopupCheat::Rank_Toggle() {
    if (RankSystem::IsLoggedIn()) {
        RankSystem::Logout();
        toast("랭킹 OFF (PlayFab 로그아웃)");
    } else {
        RankSystem::Login();
        toast("랭킹 ON 요청 (로그인 중)");
    }
    // Login only makes a request, so this may still read OFF; the loginChanged_ subscription
    // redraws the label when the state changes.
    RefreshRankLabel();
}

void PopupCheat::RankReset() {
    toast("랭킹 초기화는 에디터 전용입니다");
}

void PopupCheat::RankUp_Preview() {
    // The static counter advances with each press and outlives the panel: stage popup, then boss,
    // then hunt, and round again.
    switch (_rankUpPreviewIdx++ % 3) {
    case 0: return PopupRankUp::Show(RankSystem::STAGE_TYPE, 11, 8);
    case 1: return PopupRankUpBig::Show(RankSystem::BOSS_TYPE, 11, 8, {});
    default: return PopupRankUpBig::Show(RankSystem::HUNT_TYPE, 6, 3, {});
    }
}

void PopupCheat::GetGold() {
    // The amount is the dearest of three upgrade prices, but at least 1000, times the multiplier:
    // a top price of 5000 gives 5000 * 1000000, or 5 billion.
    Vexnum best(GoldFloor);
    for (const Upgrade_type type : {Upgrade_type::Power, Upgrade_type::AtkSpeed, Upgrade_type::Money})
        best = std::max(best, UpgradeSystem::Price_return(type));
    CurrencySystem::Cheat_SetMoney(best * Vexnum(CheatGoldPriceMultiplier));
    toast("골드 획득됨");
}

void PopupCheat::GetMissionEXP() {
    if (GameRoot* game = root()) game->missionSystem().Exp_Get(MissionExpGrant);
    toast("EXP 획득");
}

void PopupCheat::GetDia() {
    CurrencySystem::Get_Dia(DiaGrant);
    toast("다이아 획득됨");
}

void PopupCheat::GetRuby() {
    GameRoot* game = root();
    if (!game) return;
    // The same scheme over upgrades 0 to 2 with a floor of 100: if none costs more, 100 * 1000 =
    // 100000 rubies.
    Vexnum best(RubyFloor);
    for (int upgrade = 0; upgrade < RubyUpgradeCount; ++upgrade)
        best = std::max(best, game->rebirthSystem().GetPrice(upgrade));
    CurrencySystem::Get_Ruby(best * Vexnum(CheatRubyPriceMultiplier));
    toast("루비 획득됨");
}

void PopupCheat::GetSkin() {
    if (GameRoot* game = root()) game->skinSystem().CheatUnlockAll();
    toast("스킨 획득됨");
}

void PopupCheat::SkinValue_Zero() {
    if (GameRoot* game = root()) game->skinSystem().CheatSetValueZero(true);
    toast("스킨 적용 안됨");
}

void PopupCheat::SkinValue_Reload() {
    if (GameRoot* game = root()) game->skinSystem().CheatSetValueZero(false);
    toast("스킨 적용 됨");
}

void PopupCheat::GetGun() {
    const std::optional<int> grade = readInt(GunDegree_Field);
    GameRoot* game = root();
    if (!grade || !game) return;
    toast(game->gunSystem().CheatAddDegreeSet(*grade) ? "총 획득됨" : "인벤토리를 비우세요");
}

void PopupCheat::GetPet() {
    const std::optional<int> grade = readInt(PetDegree_Field);
    GameRoot* game = root();
    if (!grade || !game) return;
    toast(game->petSystem().CheatDrawPet(*grade) ? "펫 획득" : "인벤토리가 가득 찼습니다!");
}

void PopupCheat::Gun_Reset() {
    GameRoot* game = root();
    if (!game) return;
    // Bound by reference, so -1 overwrites the list's elements and not copies of them; the UI is
    // reloaded afterwards to match.
    for (int& gun : game->gunSystem().Owned_Gun_list()) gun = -1;
    game->gunSystem().ReloadGunUI();
}

void PopupCheat::UpgradeReset() {
    UpgradeSystem::Reset_Upgrade();
    CurrencySystem::Money_Reset();
}

void PopupCheat::NewSeason() {
    if (GameRoot* game = root()) game->missionSystem().NewSeason_Start();
}

void PopupCheat::Shop_Reset() {
    if (GameRoot* game = root()) game->shopSystem().Cheat_ClearPurchases();
}

void PopupCheat::StepUp_Reset() {
    if (GameRoot* game = root()) game->stepUpSystem().Cheat_Reset();
    toast("스텝업 초기화");
}

void PopupCheat::StepUp_Remain30s() {
    if (GameRoot* game = root()) game->stepUpSystem().Cheat_SetRemain(static_cast<float>(OfferRemainSeconds));
    toast("스텝업 남은시간 30초");
}

void PopupCheat::AdGun_Reset() {
    if (GameRoot* game = root()) game->gunSystem().Cheat_ResetAdGun();
    toast("광고총 지급이력 초기화");
}

void PopupCheat::AdGun_GiveB() {
    GameRoot* game = root();
    if (!game) return;
    toast(game->gunSystem().Cheat_GiveAdGun(AdGunGrade, Gun_Item::DeployUnitCount()) ? "광고총 B급 지급"
                                                                                     : "예비 칸 없음");
}

void PopupCheat::AdGun_Remain30s() {
    if (GameRoot* game = root()) game->gunSystem().Cheat_SetAdGunRemain(OfferRemainSeconds);
    toast("광고총 남은시간 30초");
}

void PopupCheat::WeeklyGun_ResetCounts() {
    if (GameRoot* game = root()) game->weeklyGunSystem().Cheat_ResetCounts();
    toast("주간 상점 구매횟수 초기화");
}

void PopupCheat::WeeklyGun_NextWeek() {
    if (GameRoot* game = root()) game->weeklyGunSystem().Cheat_NextWeek();
    toast("주간 상점 다음 주로");
}

std::optional<ABTestKey> PopupCheat::selectedTest() const {
    auto keys = ABTestSystem::DeclaredKeys();
    if (keys.empty()) {
        toast("선언된 AB실험이 없습니다");
        return std::nullopt;
    }
    std::ranges::sort(keys, {}, &ABTestKey::idx);
    // _abSelected is never negative: it starts at 0, and only ABTest_SelectNext changes it, by a
    // remainder.
    return keys[static_cast<size_t>(_abSelected) % keys.size()];
}

void PopupCheat::ABTest_SelectNext() {
    // Doubles as the guard against an empty list, for which the remainder below would divide by
    // zero; selectedTest has shown the toast by then.
    if (!selectedTest()) return;
    _abSelected = (_abSelected + 1) % static_cast<int>(ABTestSystem::DeclaredKeys().size());
    RefreshABLabel();
}

void PopupCheat::ABTest_CycleGroup() {
    const std::optional<ABTestKey> key = selectedTest();
    if (!key || !root()) return;
    ABTestSystem& system = root()->abTestSystem();
    // Continues from the forced group if there is one, else from the assigned one. With two cheat
    // groups 0 goes to 1 and 1 to 0, and an assigned 4 goes to 5 % 2 = 1.
    const int current = ABTestSystem::HasCheatOverride(key->idx) ? ABTestSystem::GetCheatOverride(key->idx)
                                                                 : system.GetABValue(key->idx);
    const int next = (current + 1) % AbCheatGroupCount;
    system.SetCheatOverride(key->idx, next);
    RefreshABLabel();
    // The label changes at once, but the toast warns that the tables are swapped only after a
    // restart.
    toast(fmt::format("{} → {} (테이블 교체는 재시작 후)", key->name, GroupName(next)));
}

void PopupCheat::ABTest_ClearOverride() {
    const std::optional<ABTestKey> key = selectedTest();
    if (!key || !root()) return;
    root()->abTestSystem().ClearCheatOverride(key->idx);
    RefreshABLabel();
    toast(fmt::format("{} 강제 해제 (재시작 후 원래 배정)", key->name));
}

void CheatPanelExtras::RefreshFaultLabel() {
    const std::string_view call = FaultCalls[static_cast<size_t>(_faultSelected) % FaultCalls.size()];
    if (Fault_txt)
        Fault_txt->setText(fmt::format("{}{}", call, slowedCalls().contains(call) ? "  (5s)" : ""));
}

void CheatPanelExtras::DailyCheck_RewindDay() {
    GameRoot* game = root();
    if (!game) return;
    // Just one of the two paths runs: an open popup gets its own handler, otherwise the system is
    // rewound directly.
    if (PopupDailyCheck* daily = ui().GetUI<PopupDailyCheck>(); daily && ui().isOpen<PopupDailyCheck>())
        daily->OnClick_Test();
    else
        game->dailyCheckSystem().DebugRewindOneDay();
    toast("출석체크 하루 전으로");
}

void CheatPanelExtras::Mission_SeasonEnd() {
    if (GameRoot* game = root()) game->missionSystem().Cheat_SeasonEnd();
    toast("시즌 종료");
}

void CheatPanelExtras::Mission_DayEnd() {
    if (GameRoot* game = root()) game->missionSystem().Cheat_MissionEnd();
    toast("일일 미션 종료");
}

void CheatPanelExtras::hidePanel() {
    // Without a PopupCheat on the same node this does nothing.
    if (auto* panel = node().get<PopupCheat>()) panel->Hide();
}

void CheatPanelExtras::Adventure_Open() {
    hidePanel();
    ui().OpenUI<PopupAdventure>();
}

void CheatPanelExtras::Adventure_FinishAll() {
    if (GameRoot* game = root()) game->adventureSystem().Cheat_ReduceAllAdventure(TimeSpan::fromDays(30));
    toast("탐험 모두 완료");
}

void CheatPanelExtras::Adventure_FinishShown() {
    PopupAdventureExit* exit = ui().GetUI<PopupAdventureExit>();
    if (!exit || !ui().isOpen<PopupAdventureExit>()) return toast("탐험 취소 창이 열려 있지 않습니다");
    exit->Cheat_Clear();
    toast("탐험 즉시 완료");
}

void CheatPanelExtras::Adventure_ChargeTicket() {
    if (!root()) return;
    // Moves the ticket by one full charge interval, then refreshes; the other way round, the
    // refresh would run before the change.
    AdventureSystem::Cheat_ReduceTicket(AdventureSystem::Ticket_Charge_Interval());
    AdventureSystem::Ticket_Refresh();
    toast("티켓 충전");
}

void CheatPanelExtras::AdsRemoveForced_Open() {
    hidePanel();
    PopupAdsRemoveForced::SetShown(true);
}

void CheatPanelExtras::Banner_Toggle() {
    Admob* ads = Admob::instance;
    if (!ads) return toast("광고 관리자 없음");
    ads->ToggleBannerAd();
    // Read after the toggle, so the toast names the new setting. It tells what is wanted, not
    // whether a banner is on screen.
    toast(ads->isBannerWanted() ? "배너 ON" : "배너 OFF");
}

void CheatPanelExtras::Fault_SelectNext() {
    _faultSelected = (_faultSelected + 1) % static_cast<int>(FaultCalls.size());
    RefreshFaultLabel();
}

void CheatPanelExtras::injectFault(int fault) {
    const std::string call(FaultCalls[static_cast<size_t>(_faultSelected) % FaultCalls.size()]);
    // Indexed by the numeric value of Fault, so the texts must keep the enum's order and the value
    // must lie within 0 to 4.
    constexpr std::array<std::string_view, 5> said{"", "다음 호출 실패", "다음 호출 취소",
                                                   "다음 호출 응답 없음", "다음 호출 두 번 응답"};
    // Meant for the next call of that name, unlike the lasting delay of Fault_Slow.
    services().faults->next(call, static_cast<Fault>(fault));
    toast(fmt::format("{}: {}", call, said[static_cast<size_t>(fault)]));
}

void CheatPanelExtras::Fault_Fail() {
    injectFault(static_cast<int>(Fault::Fail));
}

void CheatPanelExtras::Fault_Cancel() {
    injectFault(static_cast<int>(Fault::Cancel));
}

void CheatPanelExtras::Fault_Stall() {
    injectFault(static_cast<int>(Fault::Stall));
}

void CheatPanelExtras::Fault_Twice() {
    injectFault(static_cast<int>(Fault::AnswerTwice));
}

void CheatPanelExtras::Fault_Slow() {
    const std::string call(FaultCalls[static_cast<size_t>(_faultSelected) % FaultCalls.size()]);
    // A toggle: a call not in the set gets the delay, and one already there has it lifted with -1.
    // The answer is kept in slow because the set changes before the toast needs it.
    const bool slow = !slowedCalls().contains(call);
    services().faults->delay(call, slow ? SlowServiceSeconds : -1);
    // The casts give both branches the type void, as insert and erase return different types. The
    // set must change before the refresh, which reads it for the suffix.
    slow ? void(slowedCalls().insert(call)) : void(slowedCalls().erase(call));
    RefreshFaultLabel();
    toast(fmt::format("{}: {}", call, slow ? "5초 지연" : "지연 해제"));
}

} // namespace qv
