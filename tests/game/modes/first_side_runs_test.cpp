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
// rebirths at its first wall, and enters each run when it opens; what counts is its first run of each after
// its first rebirth.
TEST_F(FirstSideRuns, APlayerPastTheFirstRebirthWinsTheFirstMeteorAndHuntLevelsWhenTheyOpen) {
    boot();
    play("variant A");
    const auto overlays = PageModeOverlays::Get();
    std::optional<bool> firstBossWon;
    int bossLevel = -1, huntLevelsCleared = -1;
    const Subscription watching = player().ticked.subscribe([&] {
        if (RebirthSystem::Rebirth_Count() == 0) return;
        if (!firstBossWon && (overlays->BossWin->activeSelf() || overlays->BossFail->activeSelf())) {
            firstBossWon = overlays->BossWin->activeSelf();
            bossLevel = Boss_manager::Stage_Now();
        }
        if (huntLevelsCleared < 0 &&
            (overlays->MonsterFail->activeSelf() || overlays->MonsterEnd->activeSelf()))
            huntLevelsCleared =
                Monster_manager::Wave_Now() * Monster_manager::LevelsPerWave + Monster_manager::Lv_Now();
    });
    for (int turn = 0; turn < 50 && (huntLevelsCleared < 0 || !firstBossWon); ++turn) play("play 240");

    ASSERT_TRUE(firstBossWon.has_value()) << "the boss was never tried";
    EXPECT_TRUE(*firstBossWon) << "the first meteor breaks";
    EXPECT_EQ(bossLevel, 1);
    ASSERT_GE(huntLevelsCleared, 0) << "the hunt was never tried";
    EXPECT_GE(huntLevelsCleared, 3) << "three levels cleared";
}

} // namespace
} // namespace qv
