/*
 * Lets scripted players run the game for a long stretch and checks what they leave behind:
 * collections, upgrades, claimed rewards and the bytes of the save. The commands go in as one
 * string with a line for each, and the checks then read the game's systems directly.
 */
#include "game/battle/stage_progress.h"
#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/economy/upgrade_system.h"
#include "game/fish/fish_system.h"
#include "game/guns/gun_system.h"
#include "game/pets/pet_system.h"
#include "game/progress/mission_system.h"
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
    // Equal items should be merged: pets 1 1 end as a single 2, and fish 6 6 as a 7. The least of
    // the selected pets is then 4.
    play("stage 60 1\nstock guns 0 1 -1 30\nstock pets 1 1 4 5 6\nstock fish 6 6\nplay 900");
    EXPECT_EQ(GameRoot::Instance().gunSystem().Owned_Gun_list()[0], 30);
    EXPECT_EQ(std::ranges::min(PetSystem::Selected_items()), 4);
    EXPECT_EQ(std::ranges::count(PetSystem::Owned_Pet_list(), 2), 1);
    EXPECT_EQ(std::ranges::max(FishSystem::Inventory()), 7);
    EXPECT_EQ(FishSystem::FreeGachaCount(), FishSystem::FreeGacha_NoAdCount());
    EXPECT_EQ(RebirthSystem::Rebirth_Count(), 1);
    EXPECT_GT(RebirthSystem::UnitCount_return(), 1);

    // Goes on with the same game, after its rebirth.
    play("gems 10000\nplay 200");
    EXPECT_GT(UpgradeSystem::Lv_return(Upgrade_type::Power), 0);
    EXPECT_NE(GameRoot::Instance().skinSystem().Selected_num(), 0);
}

// Four pass levels open slots 0 to 3, of which 3 costs an ad.
class Claims : public GameTest {
protected:
    void playClaiming(std::string_view how) {
        boot();
        // `how` is the command that plays for 40, so the two tests below differ in that one word.
        play(fmt::format("lobby\nmission-counts 700 9 1 0\npass-exp 400\n{} 40", how));
        const MissionSystem& missions = GameRoot::Instance().missionSystem();
        EXPECT_TRUE(missions.Mission_list[0].Mission_Exp_Get());
        EXPECT_TRUE(missions.Mission_list[17].Mission_Exp_Get()) << "the rebirth mission";
        EXPECT_FALSE(missions.Mission_list[7].Mission_Exp_Get()) << "a VIP mission";
        // Slots 0 to 2 are claimed either way. Slot 3 is left to adSlotClaimed(), as the tests
        // expect opposite answers.
        for (int lv = 0; lv < 3; ++lv)
            EXPECT_EQ(missions.Reward_Status_return(Reward_Degree::Normal, lv), RewardStatus_Type::Get) << lv;
    }
    static bool adSlotClaimed() {
        return GameRoot::Instance().missionSystem().Reward_Status_return(Reward_Degree::Normal, 3) ==
               RewardStatus_Type::Get;
    }
};

TEST_F(Claims, TheMissionsAndThePassSlotsUpToTheFirstAdWithoutAds) {
    playClaiming("play");
    EXPECT_FALSE(adSlotClaimed());
}

TEST_F(Claims, TheAdSlotTooWithAds) {
    playClaiming("play-ads");
    EXPECT_TRUE(adSlotClaimed());
}

class Replay : public GameTest {
protected:
    // The bytes of the save that a new player's run leaves.
    std::string saveAfter(std::string_view script, std::uint64_t seed) {
        // A new folder for each call, or the second run would carry on from the first one's save.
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
    // A missing file also reads as an empty string, and two of those would compare equal.
    ASSERT_FALSE(first.empty());
    // Compared inside EXPECT_TRUE so that a failure does not print the binary saves.
    EXPECT_TRUE(first == saveAfter(script, 7));
    // Shows that the seed matters; without this, a save that ignored it would pass.
    EXPECT_FALSE(first == saveAfter(script, 8));
}

} // namespace
} // namespace qv
