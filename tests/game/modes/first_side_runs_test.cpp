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
// gathered otherwise by the time each run opens: guns, cats, rubies, fish and skins. The attentive player
// rebirths at its first wall, and enters each run as soon as it opens.
TEST_F(FirstSideRuns, APlayerPastTheFirstRebirthWinsTheFirstMeteorAndHuntLevelsWhenTheyOpen) {
    boot();
    play("variant A");
    // The first result panel of each run, and the rebirths and the Hunt level when it showed.
    const auto overlays = PageModeOverlays::Get();
    std::optional<bool> firstBossWon;
    int rebirthsAtBoss = 0, rebirthsAtHunt = 0, huntLevelsCleared = -1;
    const Subscription watching = player().ticked.subscribe([&] {
        if (!firstBossWon && (overlays->BossWin->activeSelf() || overlays->BossFail->activeSelf())) {
            firstBossWon = overlays->BossWin->activeSelf();
            rebirthsAtBoss = RebirthSystem::Rebirth_Count();
        }
        if (huntLevelsCleared < 0 && overlays->MonsterFail->activeSelf()) {
            huntLevelsCleared =
                Monster_manager::Wave_Now() * Monster_manager::LevelsPerWave + Monster_manager::Lv_Now();
            rebirthsAtHunt = RebirthSystem::Rebirth_Count();
        }
    });
    for (int turn = 0; turn < 50 && huntLevelsCleared < 0; ++turn) play("play 240");

    ASSERT_TRUE(firstBossWon.has_value()) << "the boss was never tried";
    EXPECT_GT(rebirthsAtBoss, 0);
    EXPECT_TRUE(*firstBossWon) << "the first meteor breaks";
    EXPECT_GE(Boss_manager::Stage_Now(), 1);
    ASSERT_GE(huntLevelsCleared, 0) << "the hunt was never tried";
    EXPECT_GT(rebirthsAtHunt, 0);
    EXPECT_GE(huntLevelsCleared, 3) << "three levels cleared";
}

} // namespace
} // namespace qv
