/*
 * Checks how a player is put into a test group, how the group is remembered, and how it changes
 * the waves and the events sent. Init reads two balance keys, one to switch the test on and one to
 * name the group, and combines them with the group in the save. The outcome shows in three places
 * that must agree: the group value, the stage split flag and the log parameters. Remote keys reach
 * the game through a published file, and a forced group is kept in the settings, apart from the
 * save.
 */
#include "game/battle/boulder_manager.h"
#include "game/battle/stage_balance.h"
#include "game/boot/game_root.h"
#include "game/online/ab_test_system.h"
#include "game/online/apps_flyer_init.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/tables/define.h"
#include "services/local/local_remote_config.h"
#include "services/stored_settings.h"
#include "support/game_test.h"
#include "support/sent_events.h"

#include <gmock/gmock.h>

#include <fstream>

namespace qv {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class ABTestTest : public GameTest {
protected:
    static ABTestSystem& system() { return GameRoot::Instance().abTestSystem(); }
    static SavedArray<int>& saved() { return UserDataSystem::Get<SystemDataModel>().AbTestValues; }
    // Changes the loaded balance table only. Nothing follows from it until Init is called again.
    static void keys(const char* test, const char* ab) {
        Define::get().setCell("abtest_1_boulder_wave_test", "value", test);
        Define::get().setCell("abtest_1_boulder_wave_ab", "value", ab);
    }
    // The file has to be written before the launch that is meant to read it.
    void publish(std::string_view json) const {
        std::ofstream(dataDir.path() + "/" + std::string(publishedRemoteConfigFile)) << json;
    }
    static std::map<std::string, std::string> logged() { return ABTestSystem::LogParameters(); }
};

TEST(ABTestGroups, AreLettersUpToIAndZeroBeyond) {
    // Groups count from zero, so 8 is the ninth letter. Both neighbours of the valid range, 9 and
    // -1, give "0".
    const std::pair<int, const char*> cases[] = {{0, "A"}, {1, "B"}, {8, "I"}, {9, "0"}, {-1, "0"}};
    for (const auto& [group, letter] : cases) EXPECT_EQ(ABTestSystem::GroupLetter(group), letter) << group;
}

TEST_F(ABTestTest, TheBalanceKeysAssignAndTheSaveRemembers) {
    boot();
    EXPECT_TRUE(StageBalance::SplitEnabled) << "the shipped test is off";
    EXPECT_THAT(logged(), IsEmpty());

    struct Case {
        const char *test, *ab;
        std::vector<int> before;
        std::optional<int> group;
        // A slot in the save holds the group plus one, so that 0 can mean no group yet: group 1 is
        // saved as 2.
        int slotAfter;
    };
    const Case cases[] = {
        {"1", "1", {}, 1, 2},
        {"1", "", {0, 2}, 1, 2}, // without a usable key the saved group stands
        {"1", "x", {0, 3}, 2, 3},
        {"0", "1", {0, 2}, std::nullopt, 2},
        {"1", "-1", {}, std::nullopt, 0},
        {"1", "9", {}, 9, 10},
        {"1", "2147483647", {0, 4}, 3, 4},
        {"1", "0", {0, -5}, 0, 1},
    };
    for (const Case& c : cases) {
        keys(c.test, c.ab);
        saved() = c.before.empty() ? SavedArray<int>() : SavedArray<int>(c.before);
        system().Init();
        const std::string label = fmt::format("{} {} {}", c.test, c.ab, c.before.size());
        // Whatever length the save had, Init brings the array to 32 slots, so reading slot 1 below
        // is in range even when the case started empty.
        ASSERT_EQ(saved().size(), 32u) << label;
        EXPECT_EQ(saved()[1], c.slotAfter) << label;
        EXPECT_EQ(system().IsValid(1), c.group.has_value()) << label;
        // GetABValue gives 0 both for group 0 and for no group at all; only IsValid tells them
        // apart.
        EXPECT_EQ(system().GetABValue(1), c.group.value_or(0)) << label;
        // Group 0 and players without a group get the split stages. Any higher group turns the
        // split off.
        EXPECT_EQ(StageBalance::SplitEnabled, c.group.value_or(0) <= 0) << label;
        if (c.group)
            EXPECT_THAT(logged(), ElementsAre(Pair("ab_test1", ABTestSystem::GroupLetter(*c.group))))
                << label;
        else
            EXPECT_THAT(logged(), IsEmpty()) << label;
    }

    // The unusable group key leaves the saved slots in charge, so this part looks at resizing
    // alone. 16 slots grow to 32 and keep slot 15; 40 shrink to 32, which drops slot 39 and keeps
    // slot 1.
    keys("1", "x");
    std::vector<int> sixteen(16, 0), forty(40, 0);
    sixteen[15] = 7;
    forty[1] = 2;
    forty[39] = 9;
    saved() = SavedArray<int>(sixteen);
    system().Init();
    EXPECT_EQ(saved().size(), 32u);
    EXPECT_EQ(saved()[15], 7);
    saved() = SavedArray<int>(forty);
    system().Init();
    EXPECT_EQ(saved().size(), 32u);
    EXPECT_EQ(saved()[1], 2);
}

TEST_F(ABTestTest, ARemoteGroupIsSavedPlayedAndReportedAndSurvivesARelaunch) {
    publish(R"({"abtest_1_boulder_wave_test": "1", "abtest_1_boulder_wave_ab": "1"})");
    runEarlierLaunch([] {
        EXPECT_EQ(UserDataSystem::Get<SystemDataModel>().AbTestValues[1], 2);
        EXPECT_TRUE(Boulder_manager::instance->Avalanche()) << "group B plays the pre-split waves";
    });

    // The key is withdrawn, and what was cached with it.
    std::remove((dataDir.path() + "/remote_config_cache.json").c_str());
    publish(R"({"abtest_1_boulder_wave_test": "1"})");
    boot();
    EXPECT_EQ(system().GetABValue(1), 1);
    EXPECT_TRUE(Boulder_manager::instance->Avalanche());
    // Looks at the latest launch event, since the earlier launch wrote one too.
    EXPECT_EQ(sentEvents("launch").back().at("ab_test1"), "B");
    AppsFlyerInit::SendLog_StageStart();
    EXPECT_EQ(sentEvents("m_stage_start").back().at("ab_test1"), "B");
}

TEST_F(ABTestTest, AForcedGroupIsStoredApartFromTheSaveUntilCleared) {
    runEarlierLaunch([] {
        // Forcing a group works at once, without a new Init: the split flag and the log parameters
        // change within the same launch.
        GameRoot::Instance().abTestSystem().SetCheatOverride(1, 1);
        EXPECT_TRUE(ABTestSystem::HasCheatOverride(1));
        EXPECT_EQ(ABTestSystem::GetCheatOverride(1), 1);
        EXPECT_EQ(logged().at("ab_test1"), "B");
        EXPECT_FALSE(StageBalance::SplitEnabled);
        EXPECT_EQ(UserDataSystem::Get<SystemDataModel>().AbTestValues[1], 0) << "the save is not changed";
    });
    boot();
    EXPECT_EQ(system().GetABValue(1), 1) << "in force at the next start";
    EXPECT_FALSE(StageBalance::SplitEnabled);

    system().ClearAllCheatOverrides();
    EXPECT_FALSE(ABTestSystem::HasCheatOverride(1));
    // -1 stands for no override, because 0 is a group that can be forced.
    EXPECT_EQ(ABTestSystem::GetCheatOverride(1), -1);
    EXPECT_FALSE(services().settings->has("cheat_abtest_1"));
    // The save never learned of the forced group, so clearing it leaves the player in no group and
    // brings the split back.
    EXPECT_FALSE(system().IsValid(1));
    EXPECT_THAT(logged(), IsEmpty());
    EXPECT_TRUE(StageBalance::SplitEnabled);
}

} // namespace
} // namespace qv
