/*
 * Boots the whole game and checks that shortly afterwards the sound manager's music source is
 * playing the main theme at an audible volume.
 */
#include "game/sound/sound_manager.h"
#include "support/game_test.h"

namespace qv {
namespace {

using SoundInGame = GameTest;

TEST_F(SoundInGame, TheThemeStartsOnceTheGameIsUp) {
    boot();
    play("wait 0.1");
    ASSERT_TRUE(Sound_manager::instance);
    const auto& music = Sound_manager::instance->node().find("Music")->require<AudioSource>();
    EXPECT_EQ(music.clip.address(), "sound/main_theme");
    EXPECT_TRUE(music.isPlaying());
    EXPECT_GT(music.volume, 0);
}

} // namespace
} // namespace qv
