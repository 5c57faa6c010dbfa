#include "game/modes/boss_manager.h"
#include "game/modes/boss_meteor.h"
#include "game/modes/monster_manager.h"
#include "game/modes/page_mode_overlays.h"
#include "game/progress/contents_open_system.h"
#include "game/rebirth/rebirth_system.h"
#include "support/game_test.h"

namespace qv {
namespace {

using FirstSideRuns = GameTest;

// The side runs leave the money upgrades at home, so their first levels must fall to what a player has
// gathered otherwise by the time each run opens: guns, cats, rubies, fish and skins. The player has rebirthed
// once, as an attentive player does at its first wall.
TEST_F(FirstSideRuns, APlayerPastTheFirstRebirthWinsTheFirstMeteorAndHuntLevelsWhenTheyOpen) {
    boot();
    play("variant A\n income 300");
    const auto playUntilOpen = [&](ContentsOpenType type) {
        const auto ready = [type] {
            return ContentsOpenSystem::ContentsOpenCheck(type) && RebirthSystem::Rebirth_Count() > 0;
        };
        for (int turn = 0; turn < 50 && !ready(); ++turn) play("play 240");
        play("play 30\n lobby");
        return ready();
    };

    ASSERT_TRUE(playUntilOpen(ContentsOpenType::Boss));
    play("tap Modes/Boss\n wait 1\n tap PopupBossStart/Panel/Body/Enter\n wait 0.5");
    ASSERT_TRUE(Boss_manager::instance->InRun());
    const auto overlays = PageModeOverlays::Get();
    ASSERT_TRUE(player().waitUntil(
        [&] { return overlays->BossWin->activeSelf() || overlays->BossFail->activeSelf(); }, 70));
    ASSERT_TRUE(overlays->BossWin->activeSelf()) << "the first meteor breaks";
    EXPECT_EQ(Boss_manager::Stage_Now(), 1);
    play("tap BossWin/Card/Body/Exit");
    ASSERT_TRUE(player().waitUntil([] { return !Boss_manager::instance->Busy(); }, 5));

    ASSERT_TRUE(playUntilOpen(ContentsOpenType::Monster));
    play("tap Modes/Hunt\n wait 1\n tap PopupMonsterStart/Panel/Body/Enter\n wait 0.5");
    EXPECT_TRUE(player().waitUntil([] { return Monster_manager::Lv_Now() >= 3; }, 300))
        << "three levels cleared, at level " << Monster_manager::Lv_Now() + 1;
    EXPECT_EQ(Monster_manager::Wave_Now(), 0);
}

} // namespace
} // namespace qv
