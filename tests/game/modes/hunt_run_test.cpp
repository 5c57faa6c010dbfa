/*
 * Plays hunts, where the squad shoots a snake of segments level by level and each cleared level
 * pays pet coins at once. clearLevel stands in for the shooting, so the tests control when a level
 * ends and can look into the pause before the next snake. A run ends through Game_GiveUp, which
 * picks the result panel by whether a level was cleared, and Bonus_Get then pays what is pending
 * and leads back to the road. Wave and level progress lives in statics that outlast the run.
 */
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "game/ads/interstitial_system.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/modes/monster_manager.h"
#include "game/modes/monster_snake.h"
#include "game/modes/page_mode_overlays.h"
#include "game/sound/sound_manager.h"
#include "game/squad/unit.h"
#include "game/squad/unit_manager.h"
#include "game/ui/page_router.h"
#include "support/sent_events.h"
#include "support/shop_test.h"

namespace qv {
namespace {

constexpr char RemoveAllAds[] = "quarvell_remove_all_ads";

class HuntRunTest : public ShopTest {
protected:
    static Monster_manager& hunt() { return *Monster_manager::instance(); }

    void enter() {
        reachLobby();
        play("stage 22 1\n wait 6\n lobby\n tap Hunt\n wait 1\n tap Enter\n wait 2.5");
        ASSERT_TRUE(Gamemanager::is_gaming && hunt().snake());
    }

    // As if the squad had shot every segment.
    void clearLevel() {
        // Its own copy of the list, because segments leave the snake's living ones as they die
        // during the loop.
        const std::vector<Ref<MonsterSnakeSegment>> segments = hunt().snake()->alive();
        for (const Ref<MonsterSnakeSegment>& segment : segments) segment->enemy->Damaged(Vexnum(1e30));
        play("wait 0.8");
    }

    // Gives -1 when no result was sent. The number holds the wave in tens and the level in ones,
    // both counted from 1.
    static int lastResultValue() {
        const std::vector<SentParameters> events = sentEvents("m_dg_004");
        return events.empty() ? -1 : std::stoi(events.back()["dg_stage"].get<std::string>());
    }

    // The hunt counts as gaming too, so that flag alone can't tell the road from the arena.
    static bool roadRunning() {
        return Gamemanager::is_gaming && PageRouter::CurrentType == UI_type::Main && !hunt().Busy();
    }
};

TEST_F(HuntRunTest, ClearedLevelsPayAsTheyGoAndTheResultHoldsOneBonus) {
    enter();
    const int coins = CurrencySystem::PetCoin();
    for (int level = 0; level < 3; ++level) {
        clearLevel();
        EXPECT_EQ(Monster_manager::Lv_Now(), level + 1);
        // With the 0.8 s inside clearLevel this makes 3.0 s since the kill, enough for the next
        // snake after a plain level.
        play("wait 2.2");
        EXPECT_EQ(hunt().snake()->alive().size(), 40u) << "the next level's snake";
    }
    // Three levels at 30 coins each. The bonus is the same 90 again, which makes the 180 on the
    // panel.
    EXPECT_EQ(CurrencySystem::PetCoin(), coins + 90);
    hunt().Game_GiveUp();
    hunt().Game_GiveUp();
    EXPECT_TRUE(PageModeOverlays::Get()->MonsterEnd->activeSelf());
    EXPECT_FALSE(PageModeOverlays::Get()->MonsterFail->activeSelf());
    EXPECT_EQ(InterstitialSystem::reserved(), InterstitialSystem::InterPlace::Hunt);
    EXPECT_EQ(sentEvents("m_dg_004").size(), 1u);
    // Wave 1 with three levels cleared stands at its fourth level: 14.
    EXPECT_EQ(lastResultValue(), 3 + 11);
    player().expect("180");

    hunt().Bonus_Get();
    hunt().Bonus_Get();
    EXPECT_EQ(CurrencySystem::PetCoin(), coins + 180) << "the bonus is paid once";
    EXPECT_TRUE(player().waitUntil(roadRunning, 5));
    EXPECT_EQ(sentEvents("m_dg_004").size(), 1u) << "leaving after a result sends nothing more";
    EXPECT_EQ(Monster_manager::Lv_Now(), 3) << "the next hunt starts after the last cleared level";
}

TEST_F(HuntRunTest, AWaveClearPausesLongerAndGivingUpInThePauseStartsNoLevel) {
    enter();
    for (int level = 0; level < 4; ++level) {
        clearLevel();
        play("wait 2.2");
    }
    // The fifth clear completes the wave, so the level goes back to 0 and the wave up by one.
    clearLevel();
    EXPECT_EQ(Monster_manager::Wave_Now(), 1);
    EXPECT_EQ(Monster_manager::Lv_Now(), 0);
    // Again 3.0 s since the kill, but now short of the 3.2 s pause. Giving up here catches the run
    // between waves, and the later wait shows that the pending level was dropped.
    play("wait 2.2");
    EXPECT_TRUE(hunt().snake()->alive().empty()) << "a wave's pause is 3.2 s";
    hunt().Game_GiveUp();
    play("wait 3");
    EXPECT_TRUE(hunt().snake()->alive().empty());
    // Wave 2, level 1: 21.
    EXPECT_EQ(lastResultValue(), 10 + 11);
}

TEST_F(HuntRunTest, ARunWithNoLevelEndsOnTheFailPanelAndLeavesByItself) {
    enter();
    EXPECT_EQ(Sound_manager::instance->node().find("Music")->require<AudioSource>().clip.address(),
              "sound/hunt_theme");
    hunt().Game_GiveUp();
    EXPECT_TRUE(PageModeOverlays::Get()->MonsterFail->activeSelf());
    EXPECT_FALSE(InterstitialSystem::reserved());
    // The two waits, 9.5 and 10.5 s in total, close in on the ten seconds after which the panel
    // leaves by itself.
    play("wait 9.5");
    EXPECT_TRUE(hunt().InRun());
    play("wait 1");
    EXPECT_FALSE(hunt().InRun());
    EXPECT_TRUE(player().waitUntil(roadRunning, 5));
}

TEST_F(HuntRunTest, AnEndedRunOpensItsResultPageWhenSomethingClosedIt) {
    enter();
    clearLevel();
    // The result panels live on this page, so with it closed the player would have no Exit to tap
    // unless the end of the run opens it again.
    ui().CloseUI<PageModeOverlays>();
    play("wait 0.5");
    ASSERT_FALSE(ui().isOpen<PageModeOverlays>());
    hunt().Game_GiveUp();
    play("wait 0.5");
    ASSERT_TRUE(ui().isOpen<PageModeOverlays>());
    EXPECT_TRUE(PageModeOverlays::Get()->MonsterEnd->activeInHierarchy());
    play("wait 0.5\n tap MonsterEnd/Card/Body/Exit");
    EXPECT_TRUE(player().waitUntil(roadRunning, 5)) << "the way out works";
}

TEST_F(HuntRunTest, CatsLedAcrossTheArenaStayInSight) {
    enter();
    const Rect view = Camera::main()->worldRect();
    // The cats are not put back between drags, so each one starts from where the last left them.
    for (const char* drag : {"swipe 0 -200 0 900 5", "swipe 0 0 -700 0 4", "swipe 0 0 700 -900 5"}) {
        play(drag);
        for (const Ref<Unit>& unit : Unit_manager::instance->Unit_list) {
            ASSERT_TRUE(unit);
            const Vec2 feet = unit->position();
            EXPECT_TRUE(feet.x > view.min.x + 1 && feet.x < view.max.x - 1 && feet.y > view.min.y + 1 &&
                        feet.y < view.max.y - 1)
                << drag << ": a cat at " << feet.x << ", " << feet.y;
        }
    }
}

TEST_F(HuntRunTest, AnOwnerIsPaidDoubleForEachLevelAndHasNoBonusLeft) {
    enter();
    // Bought in the middle of a run, and the very next clear already pays 30 * 2 = 60.
    ASSERT_TRUE(shop().ApplyPurchase(RemoveAllAds));
    const int coins = CurrencySystem::PetCoin();
    clearLevel();
    EXPECT_EQ(CurrencySystem::PetCoin(), coins + 60);
    hunt().Game_GiveUp();
    EXPECT_FALSE(hunt().result().bonusPending());
    EXPECT_TRUE(PageModeOverlays::Get()->MonsterEndNoAds->activeSelf());
    hunt().Bonus_Get();
    EXPECT_EQ(CurrencySystem::PetCoin(), coins + 60);
}

} // namespace
} // namespace qv
