/*
 * Plays sounds through a loopback output and judges the rendered samples by their peaks, along
 * with the number of sounds still playing.
 */
#include "engine/audio/audio_source.h"
#include "support/loopback_test.h"

namespace qv {
namespace {

class AudioMixer : public LoopbackTest {
protected:
    const AudioClip pop{"sound/pop"}, theme{"sound/main_theme"};
    AudioSource& source = stage.add<AudioSource>();
};

TEST_F(AudioMixer, OneShotsOverlapAndKeepTheirVolumeAndPitch) {
    source.playOneShot(pop);
    const float alone = peakOf(listen(0.3));
    ASSERT_GT(alone, 0.1f);

    source.playOneShot(pop);
    source.playOneShot(pop, 0.5f);
    // Lowering the source's volume must not reach the one-shots already started, whose peaks add
    // up to 1 + 0.5.
    source.volume = 0.1f;
    EXPECT_NEAR(peakOf(listen(0.3)), 1.5f * alone, 0.01f);

    source.pitch = 0.25f;
    source.playOneShot(pop);
    source.pitch = 1;
    source.playOneShot(pop);
    // At a quarter of the pitch the first pop lasts four times as long, so it alone outlives the
    // 0.3 seconds.
    listen(0.3);
    EXPECT_EQ(Audio::playingCount(), 1);
}

TEST_F(AudioMixer, APositionalSourceIsHeardFromItsSide) {
    source.spatial = true;
    source.playOneShot(pop);
    stage.setPosition({-40, 0});
    const std::vector<float> heard = listen(0.3);
    EXPECT_GT(peakOf(heard, 0, 2), 2 * peakOf(heard, 1, 2));
}

TEST_F(AudioMixer, MusicWaitsForAnOutputSurvivesAFloodAndPauses) {
    Audio::close();
    source.clip = theme;
    source.loop = true;
    source.play();
    // With the output closed, a one-shot is dropped while the music waits, so one sound plays once
    // it opens.
    source.playOneShot(pop);
    Audio::openLoopback();
    EXPECT_EQ(Audio::playingCount(), 1);

    // Even two hundred silent sounds must not push the music out.
    for (int i = 0; i < 200; ++i) Audio::play(pop, {.volume = 0});
    Audio::pause();
    EXPECT_EQ(peakOf(listen(0.2)), 0);
    Audio::resume();
    listen(0.3);
    EXPECT_GT(peakOf(listen(0.3)), 0.05f);

    stage.setActive(false);
    EXPECT_EQ(Audio::playingCount(), 0);
}

// The theme is long enough to be read as it plays: it must never fall silent, loop without a gap, and end
// when it no longer loops. It never drops below a tenth of its peak for 50 ms.
TEST_F(AudioMixer, ALongClipPlaysOnThroughItsLoopAndEnds) {
    const auto quietestStretch = [](const std::vector<float>& heard) {
        // Two interleaved channels for a twentieth of a second, 50 ms.
        constexpr std::size_t stretch = 2 * Audio::loopbackRate / 20;
        float quietest = 1;
        for (std::size_t at = 0; at + stretch <= heard.size(); at += stretch)
            quietest = std::min(quietest, peakOf({heard.begin() + at, heard.begin() + at + stretch}));
        return quietest;
    };
    source.clip = theme;
    source.loop = true;
    source.play();
    EXPECT_GT(quietestStretch(listen(3)), 0.02f);

    // Renders up to second 69, so that the next four seconds span the point where the clip starts
    // over.
    for (int second = 3; second < 69; ++second) Audio::render(Audio::loopbackRate);
    EXPECT_GT(quietestStretch(Audio::render(4 * Audio::loopbackRate)), 0.02f) << "across the loop";
    EXPECT_TRUE(source.isPlaying());

    source.loop = false;
    listen(0.1);
    // Without the loop the clip ends with its current pass; the bound of 72 seconds keeps a
    // failing test from running on.
    for (int second = 0; second < 72 && source.isPlaying(); ++second) Audio::render(Audio::loopbackRate);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(peakOf(Audio::render(Audio::loopbackRate / 10)), 0);
}

} // namespace
} // namespace qv
