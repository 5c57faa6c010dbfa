/*
 * Drives the developer panel through taps and typed text, then checks the game systems, the
 * panel's labels and the toasts. Each test boots the game, reaches the lobby and opens the panel
 * from its tab, and presses go through a helper that first scrolls the item into view. Options
 * such as the platform or the guide take effect at boot, so they are set before it. The tab
 * toggles the panel, so tests also use it to uncover what lies below or to bring the panel back on
 * top. Systems are often put into a known state directly, so that a button has something to
 * change.
 */
#include "engine/scene/time.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/ads/admob.h"
#include "game/adventure/adventure_screens.h"
#include "game/adventure/adventure_system.h"
#include "game/battle/stage_progress.h"
#include "game/boot/game_root.h"
#include "game/dev/developer_control.h"
#include "game/dev/popup_cheat.h"
#include "game/economy/currency_system.h"
#include "game/economy/upgrade_system.h"
#include "game/guns/gun_system.h"
#include "game/online/ab_test_system.h"
#include "game/online/popup_rank_up.h"
#include "game/online/popup_rank_up_big.h"
#include "game/online/rank_system.h"
#include "game/pets/pet_system.h"
#include "game/progress/tutorial_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/save/data_models.h"
#include "game/save/user_data_system.h"
#include "game/shop/popup_ads_remove_forced.h"
#include "game/shop/step_up_system.h"
#include "game/shop/weekly_gun_system.h"
#include "game/skins/skin_system.h"
#include "game/ui/ui_system.h"
#include "services/service_faults.h"
#include "services/services.h"
#include "support/options_test.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Keeps the steps for reaching and using the panel in one place. The helpers use ASSERT, which
// leaves only the helper itself: after a failed press the test carries on, and its later checks
// may fail as a result.
class DeveloperPanel : public OptionsTest {
protected:
    static GameRoot& game() { return GameRoot::Instance(); }
    static PopupCheat& panel() { return *ui().GetUI<PopupCheat>(); }

    void openPanel() {
        boot();
        player().lobby();
        showPanel();
    }

    // Over whatever is open.
    void showPanel() {
        player().wait(1);
        // Scripts cannot reach the tab until this command has run.
        play("developer");
        // The tab toggles, so the panel has to be closed when this helper is called.
        player().tap("DevTab");
        player().wait(1);
        ASSERT_TRUE(ui().isOpen<PopupCheat>());
    }

    // Scrolls the panel's list until the item is in view, and taps it, as a finger would.
    void press(std::string_view name) {
        // The name may be a path, as in StageField/Field, which picks the input inside one named
        // row when several rows have a Field.
        Node* item = panel().node().find(name);
        ASSERT_TRUE(item) << name;
        panel().node().find("List")->get<ScrollView>()->reveal(*item);
        player().wait(0.2);
        player().tap(name);
    }

    void typeInto(std::string_view field, std::string_view text) {
        press(fmt::format("{}/Field", field));
        // The field keeps its earlier text, so it is erased first; otherwise a 2 typed after a 3
        // could read as 32.
        play("erase");
        play(fmt::format("type {}", text));
    }

    // Needs a panel that exists and a name that leads to a Text in it, since neither is checked
    // here.
    static std::string stateOf(std::string_view name) {
        return panel().node().find(name)->get<Text>()->value();
    }
};

TEST_F(DeveloperPanel, TheControlOpensAndHidesThePanelWhichShowsTheSignInAndTheTests) {
    boot();
    player().lobby();
    EXPECT_FALSE(game().DebugObj->activeSelf()) << "the root hides its developer object at boot";
    EXPECT_FALSE(player().canReach("DevTab")) << "scripts see the game as players do";

    play("developer");
    player().tap("DevTab");
    player().wait(1);
    ASSERT_TRUE(ui().isOpen<PopupCheat>());
    EXPECT_TRUE(panel().node().find("DevTab") == nullptr) << "the control is not part of the panel";
    EXPECT_EQ(stateOf("RankState"), "랭킹: OFF");
    EXPECT_EQ(stateOf("ABState"), "> [1] abtest_1_boulder_wave : A (비활성)");
    play("check-text");

    // The label is overwritten as a marker. If opening an open panel refreshed it, the real rank
    // state would replace this text.
    panel().node().find("RankState")->get<Text>()->setText("unchanged");
    PopupCheat::Open();
    player().wait(1);
    EXPECT_EQ(stateOf("RankState"), "unchanged") << "an open panel is not shown again";

    player().tap("DevTab");
    player().wait(1);
    EXPECT_FALSE(ui().isOpen<PopupCheat>());
    PopupCheat::Toggle();
    player().wait(1);
    EXPECT_TRUE(ui().isOpen<PopupCheat>());
}

TEST_F(DeveloperPanel, TheStageGroupMovesTheRoundAndUnlocksEverything) {
    // The new player's guide runs, so that the unlock has a tutorial to mark done.
    options.guide = true;
    openPanel();
    // The fields count from 1 and the stored progress from 0, so 3-5 becomes stage 2 and level 4.
    // The rebirth maximum joins them as 2 * 10 + 4 = 24.
    typeInto("StageField", "3");
    typeInto("WaveField", "5");
    press("MapMove");
    EXPECT_EQ(StageProgress::Stage_Now(), 2);
    EXPECT_EQ(StageProgress::Level_Now(), 4);
    EXPECT_EQ(StageProgress::Rebirth_Stage_Value_Max(), 24);
    player().back();
    player().expect("3-5");

    PopupCheat::Open();
    player().wait(1);
    const struct {
        std::string_view stage, wave, toast;
    } refused[] = {
        {"3", "6", "웨이브는 5가 최대"}, {"0", "2", "0보다 커야됩니다"}, {"2", "-1", "0보다 커야됩니다"}};
    // The cases cover a wave above the limit, a stage of zero and a negative wave. Each must leave
    // the position of the accepted move as it was, both stage and level.
    for (const auto& move : refused) {
        typeInto("StageField", move.stage);
        typeInto("WaveField", move.wave);
        press("MapMove");
        player().expect(move.toast);
        EXPECT_EQ(StageProgress::Stage_Now(), 2) << move.stage << "-" << move.wave;
        EXPECT_EQ(StageProgress::Level_Now(), 4);
    }
    typeInto("StageField", "four");
    typeInto("WaveField", "1");
    press("MapMove");
    EXPECT_EQ(StageProgress::Stage_Now(), 2) << "a text that is no number changes nothing";

    // The ninth digit is dropped, leaving 99999999, which is stored as 99999998. The maximum is
    // then 99999998 * 10 + 4 = 999999984, which still fits a 32-bit int.
    typeInto("StageField", "999999999");
    typeInto("WaveField", "5");
    press("MapMove");
    EXPECT_EQ(StageProgress::Stage_Now(), 99999998) << "the stage takes eight digits";
    EXPECT_EQ(StageProgress::Rebirth_Stage_Value_Max(), 999999984);

    // Shows that the tutorial is still open, since the check after the unlock would otherwise
    // prove nothing.
    EXPECT_FALSE(game().tutorialSystem().IsCleared());
    press("ContentsUnlock");
    EXPECT_EQ(StageProgress::Stage_Value_Max(), 1000);
    EXPECT_TRUE(game().tutorialSystem().IsCleared());
}

TEST_F(DeveloperPanel, TheLeaderboardGroupSignsInAndOutAndPreviewsTheRankUpsInTurn) {
    // Has to come before boot. On this platform the ranking reset is refused with a toast that
    // calls it editor-only.
    options.device.platform = Platform::Android;
    boot();
    signIn();
    player().lobby();
    showPanel();
    press("RankReset");
    player().expect("랭킹 초기화는 에디터 전용입니다");
    // The game may already have signed in by itself, so the toggle is brought to OFF first and the
    // steps below start from a known state.
    if (RankSystem::IsLoggedIn()) press("RankToggle");
    ASSERT_FALSE(RankSystem::IsLoggedIn());
    EXPECT_EQ(stateOf("RankState"), "랭킹: OFF");
    press("RankToggle");
    player().expect("랭킹 ON 요청 (로그인 중)");
    // Being signed in is not enough: the rank checks that follow must also have ended before the
    // label is read.
    ASSERT_TRUE(
        player().waitUntil([] { return RankSystem::IsLoggedIn() && RankSystem::RankChecksRunning() == 0; }));
    EXPECT_EQ(stateOf("RankState"), "랭킹: ON") << "the answer of the sign-in refreshes the label";
    // The board reads that follow a sign-in would fail if it ended under them.
    player().wait(3);
    press("RankToggle");
    player().expect("랭킹 OFF (PlayFab 로그아웃)");
    EXPECT_FALSE(RankSystem::IsLoggedIn());
    EXPECT_EQ(stateOf("RankState"), "랭킹: OFF");

    // Stage (small), Boss (big), Hunt (big), then Stage again.
    const bool big[] = {false, true, true, false};
    for (bool expectBig : big) {
        press("RankUpPreview");
        player().wait(0.5);
        EXPECT_EQ(ui().isOpen<PopupRankUpBig>(), expectBig);
        EXPECT_EQ(ui().isOpen<PopupRankUp>(), !expectBig);
        // Both kinds are closed, whichever was open, so that the next round sees only the popup of
        // its own press.
        ui().CloseUI<PopupRankUpBig>();
        ui().CloseUI<PopupRankUp>();
        player().wait(1);
    }
    // The index counts presses and does not wrap. The kind repeats every three, so the fourth
    // press, at index 3, shows the first kind again.
    EXPECT_EQ(PopupCheat::_rankUpPreviewIdx, 4);
}

TEST_F(DeveloperPanel, TheCurrencyGroupSetsMoneyAndAddsGemsRubiesAndExperience) {
    openPanel();
    press("GetGold");
    player().expect("골드 획득됨");
    EXPECT_EQ(CurrencySystem::Money().CompareTo(Vexnum(1000000000)), 0) << "every price is below 1000";

    // Gems are added to the balance, so the check starts from what the player already has.
    const int gems = CurrencySystem::Dia();
    press("GetDia");
    player().expect("다이아 획득됨");
    EXPECT_EQ(CurrencySystem::Dia(), gems + 1000000);

    // The expected balance is a thousand times the dearest of the three rebirth upgrades, with 100
    // as the least price. If none costs more than 100, that makes 100000 rubies.
    Vexnum rubies(100);
    for (int upgrade = 0; upgrade < 3; ++upgrade)
        rubies = std::max(rubies, game().rebirthSystem().GetPrice(upgrade));
    press("GetRuby");
    player().expect("루비 획득됨");
    EXPECT_EQ(CurrencySystem::Ruby().CompareTo(rubies * Vexnum(1000)), 0);

    press("GetMissionEXP");
    player().expect("EXP 획득");
    EXPECT_GT(UserDataSystem::Get<MissionDataModel>().RewardLv, 0);

    play("money 100000");
    player().back();
    player().hold("UpgradePower", 1);
    // A level has to be bought first, or the reset to zero below would pass without doing
    // anything.
    ASSERT_GT(UpgradeSystem::Lv_return(Upgrade_type::Power), 0);
    PopupCheat::Open();
    player().wait(1);
    press("UpgradeReset");
    EXPECT_EQ(UpgradeSystem::Lv_return(Upgrade_type::Power), 0);
    EXPECT_LT(CurrencySystem::Money(), Vexnum(1000)) << "only what the round paid since";
}

TEST_F(DeveloperPanel, TheCollectionGroupGrantsAndEmptiesGunsPetsAndSkins) {
    openPanel();
    GunSystem& guns = game().gunSystem();
    typeInto("GunGrade", "1");
    press("GetGun");
    player().expect("총 획득됨");
    std::vector<int> grades;
    // Empty slots hold -1 and are skipped before a grade is looked up. The grant must bring each
    // gun of grade 1 exactly once.
    for (int gun : guns.Owned_Gun_list())
        if (gun >= 0) grades.push_back(GunSystem::GradeOf(gun));
    EXPECT_EQ(std::ranges::count(grades, 1), GunSystem::GradeSize(1));

    // A grade that does not exist ends in the same toast as an inventory without enough room.
    typeInto("GunGrade", "99");
    press("GetGun");
    player().expect("인벤토리를 비우세요");

    press("GunReset");
    EXPECT_THAT(std::vector<int>(guns.Owned_Gun_list().begin(), guns.Owned_Gun_list().end()), Each(-1));

    // One free slot for a grade of several guns: the first is kept, and the views are told of it.
    for (int& gun : guns.Owned_Gun_list()) gun = 0;
    // With gun 0 in the other slots, only the last one can take a gun. The grant stops after its
    // first gun but keeps it, and still reports that room ran out.
    guns.Owned_Gun_list()[guns.Owned_Gun_list().size() - 1] = -1;
    std::vector<int> reloads;
    const Subscription watch = guns.OnInventoryChanged.subscribe([&](int slot) { reloads.push_back(slot); });
    typeInto("GunGrade", "1");
    press("GetGun");
    player().expect("인벤토리를 비우세요");
    EXPECT_EQ(GunSystem::GradeOf(guns.Owned_Gun_list()[guns.Owned_Gun_list().size() - 1]), 1);
    // One notice is expected for the whole grant, carrying -1 in place of a slot number.
    EXPECT_THAT(reloads, ElementsAre(-1));
    press("GunReset");

    typeInto("PetGrade", "3");
    press("GetPet");
    player().expect("펫 획득");
    EXPECT_EQ(std::ranges::count(PetSystem::Owned_Pet_list(), 3), 1);
    typeInto("PetGrade", "10");
    press("GetPet");
    player().expect("인벤토리가 가득 찼습니다!");

    SkinSystem& skins = game().skinSystem();
    press("GetSkin");
    player().expect("스킨 획득됨");
    EXPECT_THAT(std::vector<bool>(skins.Skin_Unlock().begin(), skins.Skin_Unlock().end()), Each(true));
    EXPECT_GT(SkinSystem::Damage_Accum(), 100);
    // 100 is the damage value with no skin counted. SkinZero falls back to it, and SkinReload
    // raises it again without a second grant.
    press("SkinZero");
    player().expect("스킨 적용 안됨");
    EXPECT_EQ(SkinSystem::Damage_Accum(), 100);
    press("SkinReload");
    player().expect("스킨 적용 됨");
    EXPECT_GT(SkinSystem::Damage_Accum(), 100);
}

TEST_F(DeveloperPanel, TheOfferGroupsResetTheShopTheStepUpTheWeeklyShopAndTheAdGun) {
    openPanel();
    ShopDataModel& shop = UserDataSystem::Get<ShopDataModel>();
    // A purchase is planted so that the reset has something to remove.
    shop.BuyInAppIds.push_back("quarvell_remove_ads");
    press("ShopReset");
    EXPECT_THAT(shop.BuyInAppIds, IsEmpty());

    press("StepUpRemain");
    player().expect("스텝업 남은시간 30초");
    EXPECT_TRUE(StepUpSystem::IsStarted());
    // The time left is checked as a range because the press and the wait for the toast use up part
    // of the 30 seconds.
    EXPECT_LE(StepUpSystem::RemainDuration(), TimeSpan::fromSeconds(30));
    EXPECT_GT(StepUpSystem::RemainDuration(), TimeSpan::fromSeconds(20));
    press("StepUpReset");
    player().expect("스텝업 초기화");
    EXPECT_FALSE(StepUpSystem::IsStarted());

    // The entry must exist before index 0 is written. The count is then set to 2, so that a reset
    // to 0 can be told from a list that was never touched.
    ASSERT_FALSE(shop.WeeklyGunPurchaseCounts.empty());
    shop.WeeklyGunPurchaseCounts[0] = 2;
    press("WeeklyReset");
    player().expect("주간 상점 구매횟수 초기화");
    EXPECT_EQ(shop.WeeklyGunPurchaseCounts[0], 0);
    // The week is read just before the press, so the check holds whichever week the shop is in.
    const int week = WeeklyGunSystem::WeekIndex();
    press("WeeklyNext");
    player().expect("주간 상점 다음 주로");
    EXPECT_EQ(WeeklyGunSystem::WeekIndex(), week + 1);

    GunSystem& guns = game().gunSystem();
    press("AdGunGive");
    player().expect("광고총 B급 지급");
    ASSERT_TRUE(guns.Has_AdRewardGun());
    EXPECT_EQ(GunSystem::GradeOf(guns.AD_Gun_Num()), 2);
    press("AdGunRemain");
    player().expect("광고총 남은시간 30초");
    // The end is saved as UTC ticks, so it is compared with the UTC clock and not with local time.
    // Subtracting gives ticks, the unit of both bounds below.
    const std::int64_t left =
        UserDataSystem::Get<CollectionDataModel>().AdGunEndUtcTicks - Time::utcNow().ticks;
    EXPECT_GT(left, TimeSpan::fromSeconds(25).ticks);
    EXPECT_LE(left, TimeSpan::fromSeconds(30).ticks);
    press("AdGunReset");
    player().expect("광고총 지급이력 초기화");
    EXPECT_FALSE(guns.Has_AdRewardGun());
}

TEST_F(DeveloperPanel, TheABGroupForcesTheGroupsInTurnAndClearsThem) {
    openPanel();
    ABTestSystem& tests = game().abTestSystem();
    press("ABNext");
    EXPECT_EQ(stateOf("ABState"), "> [1] abtest_1_boulder_wave : A (비활성)")
        << "one test: the next is itself";

    // The test has two groups, so the first press goes from A (0) to B (1) and the second wraps
    // round to A. The forced group answers at once, although the toast says that tables change
    // only after a restart.
    press("ABCycle");
    player().expect("abtest_1_boulder_wave → B (테이블 교체는 재시작 후)");
    EXPECT_EQ(ABTestSystem::GetCheatOverride(1), 1);
    EXPECT_EQ(tests.GetABValue(1), 1);
    EXPECT_EQ(stateOf("ABState"), "> [1] abtest_1_boulder_wave : B (치트)");

    press("ABCycle");
    player().expect("abtest_1_boulder_wave → A (테이블 교체는 재시작 후)");
    // Forced to A is not the same as not forced: the override is still there, with the value 0,
    // until ABClear removes it.
    EXPECT_EQ(ABTestSystem::GetCheatOverride(1), 0) << "a test forced to B is forced to A";

    press("ABClear");
    player().expect("abtest_1_boulder_wave 강제 해제 (재시작 후 원래 배정)");
    EXPECT_FALSE(ABTestSystem::HasCheatOverride(1));
    EXPECT_EQ(stateOf("ABState"), "> [1] abtest_1_boulder_wave : A (비활성)");

    // Indices 0 to 8 become the letters A to I, and a number outside that range is printed as it
    // is.
    EXPECT_EQ(PopupCheat::GroupName(0), "A");
    EXPECT_EQ(PopupCheat::GroupName(8), "I");
    EXPECT_EQ(PopupCheat::GroupName(9), "9");
    EXPECT_EQ(PopupCheat::GroupName(-1), "-1");
}

TEST_F(DeveloperPanel, TheRoutineGroupsRewindTheDailyCheckEndTheSeasonAndFinishTheAdventure) {
    boot();
    player().lobby();
    // Today's gift is taken first, which sets the date of the last check. Moving that date back
    // one day makes a gift due again.
    play("tap Daily\ntap Gift1");
    player().expect("Come back tomorrow");
    showPanel();
    SystemDataModel& system = UserDataSystem::Get<SystemDataModel>();
    const DateTime checked = system.LastCheckDate;
    press("DailyRewind");
    EXPECT_EQ(system.LastCheckDate, checked.addDays(-1));
    player().tap("DevTab");
    // The open daily check shows the day that came back.
    player().expect("Today's gift is here");
    player().tap("DevTab");
    player().wait(1);

    MissionDataModel& missions = UserDataSystem::Get<MissionDataModel>();
    press("SeasonEnd");
    EXPECT_LT(missions.SeasonEndDate, Time::localNow());
    press("MissionEnd");
    // Only a lower bound on the shift is checked: the start must lie more than 23 hours back.
    EXPECT_LT(missions.MissionStartDate, Time::localNow().addHours(-23));
    press("NewSeason");
    EXPECT_EQ(missions.RewardLv, 0);

    AdventureSystem& adventure = game().adventureSystem();
    // Stocks two pets, one for each of the two adventures below, which send the pets in slots 0
    // and 1.
    play("stock pets 3 4");
    ASSERT_TRUE(adventure.Adventure_Start(Map_Type::Forest, 0, {Dispatch_Pet::Owned(0)}));
    press("AdventureFinishAll");
    player().expect("탐험 모두 완료");
    EXPECT_EQ(adventure.Map_Status_return(Map_Type::Forest, 0), Adventure_Map_Status::Finish);
    // The reward has to be collected before the same map is started again with the second pet.
    ASSERT_TRUE(adventure.Adventure_Reward_Get(Map_Type::Forest, 0));

    // This button acts on the adventure shown in the exit popup. With none open it only shows a
    // toast.
    press("AdventureFinishShown");
    player().expect("탐험 취소 창이 열려 있지 않습니다");
    ASSERT_TRUE(adventure.Adventure_Start(Map_Type::Forest, 0, {Dispatch_Pet::Owned(1)}));
    // Reload tells the popup which map and index it stands for. The panel's button finishes that
    // adventure and closes the popup.
    ui().OpenUI<PopupAdventureExit>([](PopupAdventureExit& exit) { exit.Reload(Map_Type::Forest, 0); });
    player().wait(1);
    // The panel lies under the popup that opened after it: the tab hides it and brings it back on top.
    player().tap("DevTab");
    player().wait(1);
    player().tap("DevTab");
    player().wait(1);
    press("AdventureFinishShown");
    player().expect("탐험 즉시 완료");
    EXPECT_EQ(adventure.Map_Status_return(Map_Type::Forest, 0), Adventure_Map_Status::Finish);
    EXPECT_FALSE(ui().isOpen<PopupAdventureExit>());

    // A ticket is spent first so that the press has one to give back; the check then looks for a
    // gain of exactly one.
    ASSERT_TRUE(AdventureSystem::Ticket_Use(1));
    const int tickets = AdventureSystem::Ticket_Now();
    press("AdventureTicket");
    EXPECT_EQ(AdventureSystem::Ticket_Now(), tickets + 1);

    // Opening the adventure screen from here also closes the panel, so a later press would need
    // the panel opened again.
    press("AdventureOpen");
    player().wait(1);
    EXPECT_TRUE(ui().isOpen<PopupAdventure>());
    EXPECT_FALSE(ui().isOpen<PopupCheat>());
}

TEST_F(DeveloperPanel, TheServicesGroupShowsTheBannerTheRemoveAdsOfferAndInjectsFaults) {
    openPanel();
    ASSERT_TRUE(Admob::instance);
    press("Banner");
    player().expect("배너 ON");
    EXPECT_TRUE(Admob::instance->isBannerWanted());
    press("Banner");
    player().expect("배너 OFF");
    EXPECT_FALSE(Admob::instance->isBannerWanted());

    EXPECT_EQ(stateOf("FaultState"), "store.purchase");
    press("FaultNext");
    EXPECT_EQ(stateOf("FaultState"), "ads.load");
    // Faults pile up for the selected call, and take hands them out in the order they were added.
    // Fail comes first, then AnswerTwice, and None once the queue is empty.
    press("FaultFail");
    player().expect("ads.load: 다음 호출 실패");
    press("FaultTwice");
    EXPECT_EQ(services().faults->take("ads.load"), Fault::Fail);
    EXPECT_EQ(services().faults->take("ads.load"), Fault::AnswerTwice);
    EXPECT_EQ(services().faults->take("ads.load"), Fault::None);
    // The delay is a switch shown in the label: the first press adds the five seconds and the
    // second takes them away.
    press("FaultSlow");
    EXPECT_EQ(stateOf("FaultState"), "ads.load  (5s)");
    press("FaultSlow");
    EXPECT_EQ(stateOf("FaultState"), "ads.load");

    press("AdsRemoveForced");
    player().wait(1);
    EXPECT_TRUE(ui().isOpen<PopupAdsRemoveForced>());
    EXPECT_FALSE(ui().isOpen<PopupCheat>());
}

} // namespace
} // namespace qv
