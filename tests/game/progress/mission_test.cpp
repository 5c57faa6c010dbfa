/*
 * Plays the season pass from its parts: missions give experience, experience opens levels, and
 * each level has a Normal and an Epic slot to claim. Tests write straight into the saved mission
 * data to reach a state, then act through MissionSystem or by taps on the page and compare the
 * result codes with the balance. Seasons, the two passes, ads and sent events are checked on the
 * same data. A lobby has to be reached first, because that is what starts or continues the season.
 */
#include "engine/scene/time.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/guns/gun_system.h"
#include "game/lobby/page_main.h"
#include "game/pets/pet_system.h"
#include "game/progress/mission_system.h"
#include "game/progress/page_mission.h"
#include "game/save/collection_data_model.h"
#include "game/save/mission_data_model.h"
#include "game/shop/shop_system.h"
#include "support/ads_test.h"
#include "support/sent_events.h"

namespace qv {
namespace {

constexpr double day = 86400;
constexpr int VipPass = 12;

class Missions : public AdsTest {
protected:
    static MissionSystem& missions() { return GameRoot::Instance().missionSystem(); }
    static MissionDataModel& data() { return UserDataSystem::Get<MissionDataModel>(); }
    // A reference into the live list, so a test can put a reward of its own into a slot.
    static std::vector<Reward_info>& normal() { return missions().Reward_Normal_list; }

    // Claims every slot below `to` on the Normal track, without ads.
    void claimNormalUpTo(int to) {
        // Sets the flags alone. Nothing is paid, so gem and inventory checks afterwards are not
        // disturbed.
        for (int lv = 0; lv < to; ++lv) data().NormalRewardGet[lv] = true;
    }
    // Goes through the shop and answers its payment dialog, unlike set_is_Vip(), so anything that
    // hangs on a purchase runs too.
    void buyVip() {
        ShopSystem::Purchase(VipPass, InAppPurchaseLocation::Shop);
        play("wait 0.6\ntap Choice0\nwait 1.5");
    }
};

TEST_F(Missions, ANewSaveStartsTheFirstSeasonAndStoredFlagsAreResized) {
    runEarlierLaunch([] {
        // One list is five too short and the other five too long for the 25 slots. Flag 19 must
        // survive, and flag 20 must arrive unclaimed.
        data().NormalRewardGet = std::vector<bool>(20, true);
        data().EpicRewardGet = std::vector<bool>(30, true);
        data().ExpGet = {};
        Gamemanager::SaveGameNow();
        // Leaves without the normal shutdown, so the save holds exactly the odd sizes written
        // above.
        _exit(0);
    });
    reachLobby();
    EXPECT_EQ(data().ExpGet.size(), 23u);
    EXPECT_EQ(data().ExpGetLuxury.size(), 23u);
    // The earlier launch's season is still running: its claims stay, padded or cut to 25.
    ASSERT_EQ(data().NormalRewardGet.size(), 25u);
    EXPECT_TRUE(data().NormalRewardGet[19]);
    EXPECT_FALSE(data().NormalRewardGet[20]);
    EXPECT_EQ(data().EpicRewardGet.size(), 25u);
    EXPECT_TRUE(data().IsSeasonStart);
    EXPECT_EQ(data().SeasonNum, 0);
    EXPECT_EQ(data().SeasonEndDate.date(), options.now.addMonths(1).date());
    EXPECT_FALSE(MissionSystem::is_Vip());
}

TEST_F(Missions, ASeasonStartedOnTheLastOfJanuaryClosesOnTheLastOfFebruary) {
    options.now = DateTime::of(2026, 1, 31, 10);
    reachLobby();
    // February has no 31st, so one month on is cut back to the 28th.
    EXPECT_EQ(data().SeasonEndDate.date(), DateTime::of(2026, 2, 28));
    data().IsVip = true;
    // 27 days lead to 10:00 on 27 February, still inside the season. One more day reaches the end
    // date, and the season closes on that day, not after it.
    player().clock().shiftWallClock(27 * day);
    missions().Season_Reload();
    EXPECT_EQ(data().SeasonNum, 0);
    player().clock().shiftWallClock(day);
    missions().Season_Reload();
    EXPECT_EQ(data().SeasonNum, 1);
    EXPECT_FALSE(data().IsVip);
}

TEST_F(Missions, ExperienceClimbsLevelsAndKeepsTheRestAtTheTop) {
    reachLobby();
    // A level costs 100, so 250 gives level 2 with 50 left over.
    missions().Exp_Get(250);
    EXPECT_EQ(std::pair(data().RewardLv, data().RewardExp), std::pair(2, 50));
    data().RewardLv = 24;
    data().RewardExp = 90;
    // 90 and 150 make 240: one level is bought for 100, and the other 140 stay as they are because
    // 25 is the last level. From then on more experience is not added.
    missions().Exp_Get(150);
    EXPECT_EQ(std::pair(data().RewardLv, data().RewardExp), std::pair(25, 140));
    missions().Exp_Get(10);
    EXPECT_EQ(data().RewardExp, 140);
    // Halves are rounded to the nearest even number: 7.5 becomes 8 and 3.5 becomes 4, but 2.5
    // becomes 2 and 0.5 becomes 0.
    for (auto [exp, bonus] : {std::pair{15, 8}, {5, 2}, {7, 4}, {1, 0}, {10, 5}})
        EXPECT_EQ(MissionSystem::LuxuryBonus(exp), bonus) << exp;
}

TEST_F(Missions, PlayRaisesTheCountersAndClaimsPayOncePerDay) {
    reachLobby();
    const Node& dot = *PageMain::find()->node().find("Missions/Alert/RedDot");
    EXPECT_FALSE(dot.activeSelf());
    // One short of the goal, so that the single increase on the next line reaches it and must
    // light the dot.
    data().TreeCountValue = missions().Mission_list.at(0).MissionValue - 1;
    MissionSystem::MissionValue_Increase(Mission_Type::TreeCount);
    EXPECT_TRUE(dot.activeSelf()) << "the lobby's dot follows the counters";
    data().TreeCountValue = 0;
    // Only the road: the attentive player would claim what the rest of the test claims.
    play("climb 90");
    EXPECT_GT(data().TreeCountValue, 0);
    EXPECT_GT(data().StageClearValue, 0);
    EXPECT_TRUE(MissionSystem::HasClaimable_return());

    // A reference, so the later checks read the mission's state as it is then, before and after
    // the change of day.
    const Mission_info& first = missions().Mission_list.at(0);
    data().TreeCountValue = first.MissionValue;
    play("tap Missions\nwait 1\ntap MissionRow0/Pay/Claim\nwait 0.5");
    EXPECT_TRUE(first.Mission_Exp_Get());
    // Levels are turned back into experience, so the sum is right even if the reward crossed a
    // level. The claim must have paid exactly ExpValue.
    EXPECT_EQ(data().RewardExp + data().RewardLv * MissionSystem::Exp_balance(), first.ExpValue);
    EXPECT_EQ(missions().Mission_Reward_Get(0), MissionClaimResult::None);
    // Without the luxury pass the bonus asks for it, and pays nothing.
    EXPECT_EQ(missions().Mission_Reward_Get_Luxury(0), MissionClaimResult::NeedLuxury);

    // A VIP mission, reached, asks for the pass.
    const Mission_info* vip = nullptr;
    for (const Mission_info& mission : missions().Mission_list)
        if (mission.is_VIP_Mission && mission.type == Mission_Type::TreeCount) vip = &mission;
    ASSERT_NE(vip, nullptr);
    // Brings the VIP mission to its goal, so the missing pass is the one thing that can refuse it.
    data().TreeCountValue = vip->MissionValue;
    EXPECT_EQ(missions().Mission_Reward_Get(vip->index), MissionClaimResult::NeedVip);

    // The next local date renews them; a clock set back a day and on again renews nothing more.
    player().clock().shiftWallClock(day);
    play("wait 1");
    EXPECT_FALSE(first.Mission_Exp_Get());
    EXPECT_EQ(data().TreeCountValue, 0);
    // Counts 5, then 6 with the clock a day back, then 7 after its return. Had either change of
    // date renewed the missions, the total would be lower.
    data().TreeCountValue = 5;
    player().clock().shiftWallClock(-day);
    MissionSystem::MissionValue_Increase(Mission_Type::TreeCount);
    player().clock().shiftWallClock(day);
    MissionSystem::MissionValue_Increase(Mission_Type::TreeCount);
    EXPECT_EQ(data().TreeCountValue, 7);
}

TEST_F(Missions, TheLuxuryBonusIsHalfAndCountsAsClaimable) {
    reachLobby();
    MissionSystem::set_is_Luxury(true);
    const Mission_info& first = missions().Mission_list.at(0);
    data().TreeCountValue = first.MissionValue;
    ASSERT_EQ(missions().Mission_Reward_Get(0), MissionClaimResult::Success);
    // With the luxury pass a mission has two claims: after the first its status moves on to the
    // bonus, and after the second it is done.
    EXPECT_EQ(missions().Mission_Status_return(first), RewardStatus_Type::LuxuryBonus);
    EXPECT_TRUE(MissionSystem::HasClaimable_return());
    const int before = data().RewardExp;
    ASSERT_EQ(missions().Mission_Reward_Get_Luxury(0), MissionClaimResult::Success);
    EXPECT_EQ(data().RewardExp, before + MissionSystem::LuxuryBonus(first.ExpValue));
    EXPECT_EQ(missions().Mission_Status_return(first), RewardStatus_Type::Get);
    // Unclaimed pass slots do not light the dot.
    missions().Exp_Get(500);
    // The counters are back at zero while the slots opened by 500 experience are unclaimed, so a
    // dot lit now could come from those slots alone.
    data().TreeCountValue = 0;
    EXPECT_FALSE(MissionSystem::HasClaimable_return());
}

TEST_F(Missions, SlotsPayInOrderAndTheAdSlotsAfterAnAd) {
    reachLobby();
    // Level 5 opens slots 0 to 4. Slot 5 is therefore refused, while slot 1 is open but has to
    // wait for slot 0.
    missions().Exp_Get(500);
    ASSERT_EQ(data().RewardLv, 5);
    EXPECT_EQ(missions().Reward_Get(Reward_Degree::Normal, 1).result, RewardClaimResult::SequenceLocked);
    EXPECT_EQ(missions().Reward_Get(Reward_Degree::Epic, 0).result, RewardClaimResult::NeedVip);
    EXPECT_EQ(missions().Reward_Get(Reward_Degree::Normal, 5).result, RewardClaimResult::Refused);

    const int gems = CurrencySystem::Dia();
    const RewardClaimOutcome first = missions().Reward_Get(Reward_Degree::Normal, 0);
    EXPECT_EQ(first.result, RewardClaimResult::Granted);
    EXPECT_EQ(first.type, MissionReward_Type::Dia);
    // The balance is read after two seconds, so the gems have time to arrive.
    play("wait 2");
    EXPECT_EQ(CurrencySystem::Dia(), gems + normal()[0].RewardValue);
    EXPECT_EQ(missions().Reward_Get(Reward_Degree::Normal, 0).result, RewardClaimResult::Refused);
    // Marks slots 0 to 2 as claimed, so that slot 3 is next in order and nothing but its ad stands
    // in the way.
    claimNormalUpTo(3);

    // Slot 3 costs an ad: skipping it pays nothing, watching it pays the slot.
    play("tap Missions\nwait 1.5\ntap PassSlot3/Normal");
    skip();
    EXPECT_FALSE(data().NormalRewardGet[3]);
    play("tap PassSlot3/Normal");
    watchToTheEnd();
    EXPECT_TRUE(data().NormalRewardGet[3]);
    // A payout with nothing pending grants nothing more.
    EXPECT_EQ(missions().Reward_Get_By_Ad().result, RewardClaimResult::Refused);
}

TEST_F(Missions, AVipOwnerClaimsBothTracksSlotBySlot) {
    reachLobby();
    missions().Exp_Get(300);
    buyVip();
    ASSERT_TRUE(MissionSystem::is_Vip());
    ASSERT_EQ(missions().Reward_Get(Reward_Degree::Normal, 0).result, RewardClaimResult::Granted);
    // With the pass, a slot waits for both tracks of the one before it. Epic 0 is still unclaimed,
    // so Normal 1 and Epic 1 are both locked until it is taken.
    EXPECT_EQ(missions().Reward_Get(Reward_Degree::Normal, 1).result, RewardClaimResult::SequenceLocked);
    EXPECT_EQ(missions().Reward_Get(Reward_Degree::Epic, 1).result, RewardClaimResult::SequenceLocked);
    EXPECT_EQ(missions().Reward_Get(Reward_Degree::Epic, 0).result, RewardClaimResult::Granted);
    EXPECT_EQ(missions().Reward_Get(Reward_Degree::Epic, 1).result, RewardClaimResult::Granted);
    // Epic 1 has been claimed but Normal 1 has not, so level 1 still counts as unclaimed.
    EXPECT_EQ(missions().First_Unclaimed_Reward_Lv_return(), 1);
}

TEST_F(Missions, ThePageSellsTheLuxuryPassToAVipOwner) {
    reachLobby();
    // The same button opens the VIP panel first and, once that pass is owned, the luxury panel.
    // The first panel has to be closed in between so that the button can be tapped.
    play("tap Missions\nwait 1\ntap VipBtn\nwait 0.5\ntap VipPanel/Panel/Buy\nwait 0.6\ntap Choice0\nwait 2"
         "\ntap VipPanel/Panel/Close\nwait 0.5");
    ASSERT_TRUE(MissionSystem::is_Vip());
    play("tap VipBtn\nwait 0.5\ntap LuxuryPanel/Panel/Buy\nwait 0.6\ntap Choice0\nwait 2");
    EXPECT_TRUE(MissionSystem::is_Luxury());
    EXPECT_EQ(ShopSystem::PurchaseCount(), 2);
}

TEST_F(Missions, BadOrUnplaceableRewardsStayUnclaimed) {
    reachLobby();
    // 25 levels of 100, so no slot in this test is refused for its level.
    missions().Exp_Get(2500);
    ShopSystem::Purchase(7, InAppPurchaseLocation::Shop); // ad-free rewards
    play("wait 0.6\ntap Choice0\nwait 1.5");
    ASSERT_TRUE(ShopSystem::Is_Remove_AD_Reward());

    normal()[0] = {0, MissionReward_Type::Pet, 10};
    // Gun numbers start at 0, so the count itself is one past the last gun.
    normal()[1] = {1, MissionReward_Type::Gun, GunSystem::GunCount()};
    EXPECT_EQ(missions().Reward_Get(Reward_Degree::Normal, 0).result, RewardClaimResult::Refused);
    EXPECT_FALSE(data().NormalRewardGet[0]);
    // Marked by hand, since the bad pet can't be claimed. Otherwise slot 1 would be refused for
    // its order and not for its gun.
    data().NormalRewardGet[0] = true;
    // A copy, to compare with the list after the refused claim. The one taken further down is a
    // reference, because it has to change the inventory.
    const auto guns = GameRoot::Instance().gunSystem().Owned_Gun_list();
    EXPECT_EQ(missions().Reward_Get(Reward_Degree::Normal, 1).result, RewardClaimResult::Refused);
    EXPECT_EQ(GameRoot::Instance().gunSystem().Owned_Gun_list(), guns);

    // A gun in a full inventory is refused as such; a real one is counted into a free slot.
    normal()[1] = {1, MissionReward_Type::Gun, 7};
    auto& owned = GameRoot::Instance().gunSystem().Owned_Gun_list();
    // A 0 is a gun in the slot, and -1 is an empty slot. Filling with 0 therefore makes the
    // inventory full, and clearing place 5 makes room for one.
    std::fill(owned.begin(), owned.end(), 0);
    EXPECT_EQ(missions().Reward_Get(Reward_Degree::Normal, 1).result, RewardClaimResult::InventoryFull);
    owned[5] = -1;
    EXPECT_EQ(missions().Reward_Get(Reward_Degree::Normal, 1).result, RewardClaimResult::Granted);
    EXPECT_EQ(owned[5], 7);
}

TEST_F(Missions, AFullPetInventoryRefusesTheAdSlotBeforeAnyAd) {
    reachLobby();
    missions().Exp_Get(400);
    claimNormalUpTo(3);
    normal()[3] = {3, MissionReward_Type::Pet, 2};
    auto& pets = UserDataSystem::Get<CollectionDataModel>().OwnedPetList;
    // Pet 0 in each place leaves no room, so the claim has to stop before an ad is spent on it.
    std::fill(pets.begin(), pets.end(), 0);
    const int shown = adsPaid();
    EXPECT_EQ(missions().Reward_Get(Reward_Degree::Normal, 3).result, RewardClaimResult::InventoryFull);
    // -1 means that no slot waits for an ad, so a later payout could not grant this one.
    EXPECT_EQ(missions().PendingAdRewardLv(), -1);
    // Tapped on the page, the warning names no gun slots.
    play("tap Missions\nwait 1.5\ntap PassSlot3/Normal\nexpect Make room in your slots first.");
    EXPECT_EQ(adsPaid(), shown);
}

TEST_F(Missions, APassBoughtAfterTheSeasonsEndOutlivesTheNextCheck) {
    reachLobby();
    missions().Exp_Get(1000);
    missions().Cheat_SeasonEnd();
    buyVip();
    // The purchase came after the end of the season, so the new one starts first and the pass
    // belongs to it. The reload that follows must not start another season, which would end the
    // pass.
    EXPECT_EQ(data().SeasonNum, 1);
    EXPECT_EQ(data().RewardLv, 0);
    missions().Season_Reload();
    play("tap Missions\nwait 1");
    EXPECT_TRUE(MissionSystem::is_Vip());
    EXPECT_EQ(data().SeasonNum, 1);
}

TEST_F(Missions, AtTheTopANewSeasonStartsOverAndThePassesLapse) {
    reachLobby();
    MissionSystem::set_is_Vip(true);
    MissionSystem::set_is_Luxury(true);
    // Enough for level 25, where the page offers a new season before the old one has run out.
    missions().Exp_Get(2500);
    play("tap Missions\nwait 1\ntap NewSeasonBtn\nwait 0.5\ntap NewSeasonPanel/Panel/Start\nwait 0.5");
    EXPECT_EQ(data().SeasonNum, 1);
    EXPECT_EQ(data().RewardLv, 0);
    EXPECT_FALSE(MissionSystem::is_Vip());
    EXPECT_FALSE(MissionSystem::is_Luxury());
    EXPECT_EQ(data().SeasonEndDate.date(), Time::localNow().addMonths(1).date());
}

TEST_F(Missions, ClaimsLevelsAndSeasonsAreReported) {
    reachLobby();
    const auto has = [](std::string_view event, std::string_view parameters) {
        return lastSent(event).find(parameters) != std::string::npos;
    };
    // Two levels are gained in one call, and each must send its own event. The events count levels
    // from 1, so reaching 1 and 2 is reported as "2" and "3".
    missions().Exp_Get(250);
    const auto levels = sentEvents("m_pass_lv");
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].at("lv"), "2");
    EXPECT_EQ(levels[1].at("lv"), "3");

    MissionSystem::set_is_Luxury(true);
    data().TreeCountValue = missions().Mission_list.at(0).MissionValue;
    missions().Mission_Reward_Get(0);
    EXPECT_TRUE(has("m_mission", "idx=0 n=1 lv=2 premium=2 get_type=0")) << lastSent("m_mission");
    missions().Mission_Reward_Get_Luxury(0);
    // The luxury claim sends the same event as the plain one, told apart by get_type: 0 for the
    // mission, 1 for its bonus.
    EXPECT_TRUE(has("m_mission", "get_type=1")) << lastSent("m_mission");

    const int gems = CurrencySystem::Dia();
    ASSERT_EQ(missions().Reward_Get(Reward_Degree::Normal, 0).result, RewardClaimResult::Granted);
    const int paid = normal()[0].RewardValue;
    // The change field carries the balance after the payment, not the difference, which is in
    // usegem.
    EXPECT_TRUE(has("m_get_gem", fmt::format("usetype=5 usegem={} type=g change={}", paid, gems + paid)))
        << lastSent("m_get_gem");

    missions().NewSeason_Start();
    // A new season ends the passes, yet the event still has to report the luxury level held in the
    // season that closes.
    EXPECT_TRUE(has("m_season_reset", "premium=2")) << lastSent("m_season_reset");
}

} // namespace
} // namespace qv
