/*
 * Plays the game's sounds into a loopback and judges them by the peak of the captured samples and
 * the number of playing sources. Calling listen moves the audio forward and returns what was
 * heard, so its length decides which sounds have ended and which throttles have run out. Tests of
 * the shipped sounds use addShippedManager; those that need known clips or volumes build a manager
 * with addManager.
 */
#include "engine/audio/vorbis.h"
#include "engine/scene/blueprint.h"
#include "game/sound/sound_manager.h"
#include "game/sound/sound_player.h"
#include "support/loopback_test.h"

namespace qv {
namespace {

class Sound : public LoopbackTest {
protected:
    void addShippedManager() { Blueprint::compile("<Sounds/>", "test").build(stage).setActive(true); }

    // The fields are pasted in as attributes of the manager, so their values need single quotes.
    // Returns the music source so that a test can read its clip and volume.
    AudioSource& addManager(std::string_view fields) {
        const std::string layout = fmt::format("<Sound_manager name='Sound' bgmSource='Music' {}>"
                                               "<AudioSource name='Music' loop='true'/></Sound_manager>",
                                               fields);
        Node& node = Blueprint::compile(layout, "test").build(stage);
        node.setActive(true);
        return node.find("Music")->require<AudioSource>();
    }

    // Left and right stay interleaved.
    static std::vector<float> samplesOf(const Pcm& pcm) {
        std::vector<float> samples;
        // Scales 16-bit samples to the range from -1 up to just below 1.
        for (std::int16_t sample : pcm.samples) samples.push_back(sample / 32768.f);
        return samples;
    }
};

TEST_F(Sound, EveryKindIsAudibleAndEndsSoon) {
    // With no manager in the scene the call must do nothing.
    Sound_manager::PlaySfx(SfxType::Pop);
    EXPECT_EQ(Audio::playingCount(), 0);

    addShippedManager();
    // The music would otherwise be part of every peak measured below.
    Sound_manager::ApplyBGMMute(true);
    for (const EnumName& kind : enumNames(SfxType{})) {
        Sound_manager::PlaySfx(static_cast<SfxType>(kind.value));
        // Each kind must be heard within 2.5 seconds and be silent right after. The silence also
        // keeps one effect out of the next one's measurement.
        EXPECT_GT(peakOf(listen(2.5)), 0.05f) << kind.name;
        EXPECT_LT(peakOf(listen(0.1)), 0.001f) << kind.name;
    }
}

TEST_F(Sound, EffectsStartAndEndWithoutAClick) {
    ASSERT_GT(Assets::withLabel("sound").size(), enumNames(SfxType{}).size());
    for (const std::string& address : Assets::withLabel("sound")) {
        const Pcm wave = decodeVorbis(Assets::read(address));
        // Stereo sounds are skipped, as the theme is: it loops, so its ends need not be silent,
        // and it has its own test.
        if (wave.channels == 2) continue;
        const std::vector<float> samples = samplesOf(wave);
        EXPECT_LT(peakOf({samples.begin(), samples.begin() + 4}), 0.01f) << address;
        EXPECT_LT(peakOf({samples.end() - 40, samples.end()}), 0.001f) << address;
    }
}

TEST_F(Sound, TheThemeLoopsWithoutASeam) {
    const Pcm wave = decodeVorbis(Assets::read("sound/main_theme"));
    const std::vector<float> samples = samplesOf(wave);
    const std::ptrdiff_t size = std::ssize(samples);
    // Thirty seconds of two channels. This also guarantees that the index size - 400 below is
    // valid.
    ASSERT_GE(size, 30 * 2 * wave.rate);

    // A click is a kink: the wave must bend no harder across the seam than it does just before it.
    const auto bendAt = [&](std::ptrdiff_t i) {
        // Compares a sample with its neighbours two places away, which belong to the same channel.
        // The remainder wraps past the end: for i = size - 1 it reads size - 3, size - 1 and 1.
        return std::abs(samples[(i - 2) % size] - 2 * samples[i % size] + samples[(i + 2) % size]);
    };
    float usual = 0;
    // Stops before size - 2, the first index whose right neighbour wraps to the start, so this
    // measures the music alone. The next loop covers the four indexes that reach across the seam.
    for (std::ptrdiff_t i = size - 400; i < size - 2; ++i) usual = std::max(usual, bendAt(i));
    for (std::ptrdiff_t i = size - 2; i < size + 2; ++i) EXPECT_LE(bendAt(i), 2 * usual);
    // Silence at the end would pass the bend check easily, so it has to be ruled out separately.
    EXPECT_GT(peakOf({samples.end() - 400, samples.end()}), 0.001f) << "the loop has a gap";
}

TEST_F(Sound, NineteenGunsOverTheWholeThemeDoNotClip) {
    addShippedManager();
    Sound_manager::BGM_Change_Main();
    float peak = 0;
    for (int frame = 0; frame < 72 * framesPerSecond; ++frame) {
        // Gun 0 fires every 7 frames and gun 18 every 25, so their shots meet in ever new
        // combinations. The remainder by 7 spreads them over seven consecutive kinds.
        for (int gun = 0; gun < 19; ++gun)
            if (frame % (7 + gun) == 0)
                Sound_manager::PlayGunShot(
                    static_cast<SfxType>(static_cast<int>(SfxType::Shoot_Single) + gun % 7),
                    1.07f - 0.14f * gun / 18);
        Sound_manager::PlaySfx(SfxType::Pop, {}, frame % 4 == 0 ? 0.75f : 1.3f);
        if (frame % 9 == 0) Sound_manager::PlaySfx(SfxType::Upgrade);
        if (frame % 300 == 0) Sound_manager::PlaySfx(frame % 600 ? SfxType::Win : SfxType::Fusion);
        peak = std::max(peak, peakOf(listen(1.0 / framesPerSecond)));
    }
    RecordProperty("peak", std::to_string(peak));
    // A nearly silent mix would also stay below 1, so the lower bound proves that there was
    // something to clip.
    EXPECT_GT(peak, 0.4f);
    EXPECT_LT(peak, 1);
}

TEST_F(Sound, EffectsAreThrottledByKindAndShotsTogether) {
    addManager("sfxEntries='Pop sound/win; Button sound/win; Shoot sound/win; Shoot_Laser sound/win'");
    // Reports whether the call added a source. No audio time passes in between, so no other sound
    // can end and hide the new one.
    const auto started = [](auto play, SfxType kind) {
        const int before = Audio::playingCount();
        play(kind);
        return Audio::playingCount() > before;
    };
    const auto effect = [](SfxType kind) { Sound_manager::PlaySfx(kind); };
    const auto shot = [](SfxType kind) { Sound_manager::PlayGunShot(kind); };

    EXPECT_TRUE(started(effect, SfxType::Pop));
    EXPECT_FALSE(started(effect, SfxType::Pop));
    EXPECT_TRUE(started(effect, SfxType::Button));
    // Tick has no entry in this manager, so it stays silent; the throttle is not the reason.
    EXPECT_FALSE(started(effect, SfxType::Tick));
    EXPECT_TRUE(started(shot, SfxType::Shoot_Laser));
    // Gun shots share one throttle, so the laser blocks the plain shot, whereas effects above are
    // held back only by their own kind.
    EXPECT_FALSE(started(shot, SfxType::Shoot));
    listen(0.03);
    EXPECT_FALSE(started(effect, SfxType::Pop));
    EXPECT_FALSE(started(shot, SfxType::Shoot));
    // Another 0.03 seconds make 0.06 in all. The pause between sounds therefore ends somewhere
    // after 0.03 and by 0.06 seconds.
    listen(0.03);
    EXPECT_TRUE(started(effect, SfxType::Pop));
    EXPECT_TRUE(started(shot, SfxType::Shoot_Missile)) << "a kind without a clip uses the plain shot";
}

TEST_F(Sound, ThemesFallBackKeepPlayingAndHonourTheMute) {
    AudioSource& music = addManager("BGM_main='sound/main_theme 0.5' BGM_contents='sound/pop 0.25'");
    Sound_manager::ApplyBGMMute(true);
    Sound_manager::BGM_Change_Main();
    EXPECT_EQ(peakOf(listen(0.2)), 0);
    Sound_manager::ApplyBGMMute(false);
    EXPECT_EQ(music.volume, 0.5f);

    // This manager has no boss theme, so the contents clip must take its place.
    Sound_manager::BGM_Change_Boss();
    EXPECT_EQ(music.clip.address(), "sound/pop");
    const float opening = peakOf(listen(0.09));
    Sound_manager::BGM_Change_Hunt();
    // The hunt theme falls back to the same clip, which has to play on. Its loud opening would be
    // heard again if it were started anew.
    EXPECT_LT(peakOf(listen(0.03)), opening / 3) << "the clip was restarted";
}

TEST_F(Sound, ASecondManagerRemovesItself) {
    addShippedManager();
    const Sound_manager* first = Sound_manager::instance;
    addShippedManager();
    listen(0.01);
    EXPECT_EQ(Sound_manager::instance.get(), first);
    EXPECT_EQ(stage.childCount(), 1);
}

TEST_F(Sound, ThePlayerReusesIdleSourcesAndRestoresTheMusicVolume) {
    SoundPlayer::Create();
    SoundPlayer& player = *SoundPlayer::Instance();
    player.SetRoot(&stage);
    // A volume of -1 asks for the default. With no music yet there is nothing to set, and no
    // source may be created for it.
    player.SetBGMVolume(-1);
    EXPECT_EQ(stage.childCount(), 0);

    player.PlayBGM("bgm");
    const AudioSource& music = stage.child(0).require<AudioSource>();
    player.SetBGMVolume(0.1f);
    EXPECT_EQ(music.volume, 0.1f);
    player.SetBGMVolume(-1);
    EXPECT_EQ(music.volume, player.BGM_VOLUME());

    // One music source and three effects make four. The second round must end with four as well,
    // which it can only do by reusing the sources that fell idle.
    for (int round = 0; round < 2; ++round) {
        player.PlaySound("button");
        player.PlaySound("button");
        player.SpacePlaySound("button", stage);
        EXPECT_EQ(Audio::playingCount(), 4);
        EXPECT_EQ(stage.childCount(), 4);
        listen(0.3);
    }
    player.EffectSwitch(false);
    player.PlaySound("button");
    EXPECT_EQ(Audio::playingCount(), 1);
}

} // namespace
} // namespace qv
