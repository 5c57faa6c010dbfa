#include "game/battle/stage_progress.h"
#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/economy/upgrade_system.h"
#include "game/fish/fish_system.h"
#include "game/guns/gun_system.h"
#include "game/pets/pet_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/skins/skin_system.h"
#include "support/game_test.h"

#include <fstream>
#include <sstream>

namespace qv {
namespace {

using AttentivePlay = GameTest;

TEST_F(AttentivePlay, TidiesEveryCollectionAndRebirthsAtAWall) {
    boot();
    play("stage 60 1\nstock guns 0 1 -1 30\nstock pets 1 1 4 5 6\nstock fish 6 6\nplay 300");
    EXPECT_EQ(GameRoot::Instance().gunSystem().Owned_Gun_list()[0], 30);
    EXPECT_EQ(std::ranges::min(PetSystem::Selected_items()), 4);
    EXPECT_EQ(std::ranges::count(PetSystem::Owned_Pet_list(), 2), 1);
    EXPECT_EQ(std::ranges::max(FishSystem::Inventory()), 7);
    EXPECT_EQ(FishSystem::FreeGachaCount(), FishSystem::FreeGacha_NoAdCount);
    EXPECT_EQ(RebirthSystem::Rebirth_Count(), 1);
    EXPECT_GT(RebirthSystem::UnitCount_return(), 1);

    play("income 36000\nplay 200");
    EXPECT_GT(UpgradeSystem::Lv_return(Upgrade_type::Power), 0);
    EXPECT_NE(GameRoot::Instance().skinSystem().Selected_num(), 0);
}

class Replay : public GameTest {
protected:
    // The bytes of the save that a new player's run leaves.
    std::string saveAfter(std::string_view script, std::uint64_t seed) {
        const ScratchFolder folder;
        options.device.dataDir = folder.path();
        options.seed = seed;
        playEarlierLaunch(script);
        std::ostringstream bytes;
        bytes << std::ifstream(folder.path() + "/Master.dat", std::ios::binary).rdbuf();
        return bytes.str();
    }
};

TEST_F(Replay, TheSameSeedClockAndScriptLeaveTheSameSave) {
    constexpr std::string_view script = "play 60\nstage 60 1\ngems 1000\nplay 90\nmonkey 120";
    const std::string first = saveAfter(script, 7);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == saveAfter(script, 7));
    EXPECT_FALSE(first == saveAfter(script, 8));
}

} // namespace
} // namespace qv
