/*
 * Plays short scripted stretches of the game through the shared test fixture and checks the
 * parameter text of the last event sent under a given name. Each test first reaches the lobby,
 * then sets up a known stage or balance, so the numbers in the expected text follow from the
 * script.
 */
#include "game/guns/popup_gun.h"
#include "game/progress/daily_check_system.h"
#include "game/rebirth/rebirth_system.h"
#include "support/ads_test.h"
#include "support/sent_events.h"

namespace qv {
namespace {

using FeatureEventsTest = AdsTest;

// Matches a substring, so an event may carry further parameters, but those named must stand
// together in this order.
void expectSent(std::string_view event, std::string_view parameters) {
    EXPECT_NE(lastSent(event).find(parameters), std::string::npos) << event << ": " << lastSent(event);
}

TEST_F(FeatureEventsTest, TheRoadReportsItsRounds) {
    reachLobby();
    expectSent("m_stage_start", "stage=1 wave=1 rb=0 beaver=1 m_stage=1 m_wave=1");
    play("squad 3 \n guns 20 20 20 \n stage 1 5");
    ASSERT_TRUE(player().waitUntil([] { return progress().StageNow == 1; }, 120));
    expectSent("m_wave_ratio", "stage=1 wave=5 rb=0 beaver=3 percent=100");
    expectSent("m_wave_clear", "stage=1 wave=5");
    expectSent("m_stage_clear_1", "try=1");
}

TEST_F(FeatureEventsTest, TheDailyCheckReportsItsGemsAndTheNewBalance) {
    reachLobby();
    play("gems 5");
    DailyCheckSystem& daily = GameRoot::Instance().dailyCheckSystem();
    ASSERT_TRUE(daily.TryClaim(0, std::nullopt));
    const int gems = daily.GetDia(0);
    // The balance was 5 before the claim, so the event must carry the new total and not the gain
    // alone.
    expectSent("m_get_gem", fmt::format("usetype=7 usegem={} type=g change={}", gems, gems + 5));
}

TEST_F(FeatureEventsTest, TheEconomyReportsSpendingMergingAndRebirth) {
    reachLobby();
    play("gems 130 \n guns 0 0");
    open<PopupGun>();
    play("drag Card_1 Card_0 \n wait 2");
    expectSent("m_weapon_get", "grade=1 grade_cnt=1");
    closePopups();
    open<PopupGun>();
    play("tap Draw");
    // The draw costs 100 of the 130 gems, which leaves change=30.
    expectSent("m_use_gem", "usetype=1 usegem=100 type=g change=30 segment=0");

    RebirthSystem& rebirth = GameRoot::Instance().rebirthSystem();
    play("stage 12 1 \n rubies 1e9");
    rebirth.TryUpgrade(RebirthSystem::UnitNum);
    expectSent("m_beaver_get", "beaver=2");
    rebirth.Rebirth();
    // The rebirth puts stage back to 1 and raises rb to 1, while m_stage keeps the best stage, 12.
    expectSent("m_rebirth", "stage=1 wave=1 rb=1 beaver=2 m_stage=12 m_wave=1 get_type=0");
}

} // namespace
} // namespace qv
