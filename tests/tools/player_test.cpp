/*
 * Checks how the scripted player finds its targets on the booted game: a target that is hidden or
 * covered gives an error, and a label that is not drawn does not count as shown.
 */
#include "support/game_test.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

using PlayerTest = GameTest;

// Both ends of a drag are tried, since either may be the covered one.
TEST_F(PlayerTest, AHiddenOrCoveredTargetFails) {
    boot();
    play("tap Daily\nwait 1");
    const std::pair<const char*, const char*> cases[]{
        {"tap Nobody", "nothing visible"},
        {"tap UpgradePower", "is covered by"},
        {"hold UpgradePower 1", "is covered by"},
        {"drag UpgradePower Gift2", "is covered by"},
        {"drag Gift2 UpgradePower", "is covered by"},
    };
    for (const auto& [line, message] : cases)
        EXPECT_THAT([&] { Command::run(player(), line); }, ThrowsMessage<Error>(HasSubstr(message))) << line;
}

TEST_F(PlayerTest, LabelsThatAreNotDrawnAreNotVisible) {
    boot();
    ASSERT_TRUE(player().shows("Daily"));
    // The node stays in the tree and keeps its text; only its scale stops it from being drawn.
    player().visible("Routine/Daily").setScale(0);
    EXPECT_FALSE(player().shows("Daily"));

    ASSERT_TRUE(player().shows("Buffs"));
    play("tap Routine/Eco\nwait 2");
    EXPECT_FALSE(player().shows("Buffs"));
}

} // namespace
} // namespace qv
