#include "bake/sound/mix.h"
#include "engine/assets/assets.h"
#include "engine/audio/vorbis.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

const bake::fs::path sources = QUARVELL_ASSETS;

// What the bake synthesised for a clip, before it was compressed.
Pcm sourceOf(const std::string& address) {
    const auto source = [](const std::string& relative) {
        return bake::Source{sources / relative, relative};
    };
    const bake::Instruments instruments = bake::readInstruments(source("sound/instruments.xml"));
    return bake::synthesize(bake::readRecipe(source(address + ".xml"), instruments));
}

double energyOf(const std::vector<double>& samples) {
    double sum = 0;
    for (double sample : samples) sum += sample * sample;
    return sum;
}

// The error is noise that the coder shapes under the sound, where the ear cannot tell it: at 20 dB below
// the clip it is far under that, and the loudness stays within 0.2 dB.
TEST(CompressedSound, DecodesToItsSourceWithinAnInaudibleError) {
    Assets::mount(folderAssetSource(bake::fs::read_symlink("/proc/self/exe").replace_filename("assets")));
    for (const std::string address : {"sound/pop", "sound/button", "sound/shoot_laser", "sound/win",
                                      "sound/main_theme", "sound/boss_theme"}) {
        SCOPED_TRACE(address);
        const Pcm source = sourceOf(address), decoded = decodeVorbis(Assets::read(address));
        ASSERT_EQ(decoded.channels, source.channels);
        ASSERT_EQ(decoded.rate, source.rate);
        ASSERT_EQ(decoded.frames(), source.frames());

        std::vector<double> original, error;
        for (std::size_t i = 0; i < source.samples.size(); ++i) {
            original.push_back(source.samples[i] / 32768.);
            error.push_back((decoded.samples[i] - source.samples[i]) / 32768.);
        }
        std::vector<double> heard(decoded.samples.begin(), decoded.samples.end());
        for (double& sample : heard) sample /= 32768.;
        const double signalToError = 10 * std::log10(energyOf(original) / energyOf(error));
        const double loudness = 10 * std::log10(energyOf(heard) / energyOf(original));
        EXPECT_GT(signalToError, 20);
        EXPECT_LT(std::abs(loudness), 0.2);
        RecordProperty(address, fmt::format("{:.1f} dB, {:+.2f} dB", signalToError, loudness));
    }
}

// Music is decoded a piece at a time and goes back to its start to loop: each pass must be the whole clip,
// sample for sample, or the loop would have a seam or a gap where a pass begins.
TEST(CompressedSound, AStreamGivesTheWholeClipOnEveryPass) {
    Assets::mount(folderAssetSource(bake::fs::read_symlink("/proc/self/exe").replace_filename("assets")));
    const std::string file = Assets::read("sound/boss_theme");
    const Pcm whole = decodeVorbis(file);
    VorbisStream stream(file);
    const auto channels = static_cast<std::size_t>(stream.channels());
    std::vector<std::int16_t> piece(5003 * channels);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        std::vector<std::int16_t> heard;
        for (std::size_t frames; (frames = stream.read(piece)) > 0;)
            heard.insert(heard.end(), piece.begin(),
                         piece.begin() + static_cast<std::ptrdiff_t>(frames * channels));
        EXPECT_TRUE(heard == whole.samples) << heard.size() << " samples of " << whole.samples.size();
        stream.rewind();
    }
}

// Also under the sanitizers: no damage makes the decoder read or write where it should not, and a clip that
// is cut short, even between two pages, or has one byte changed does not play as a shorter or noisier one.
TEST(CompressedSound, ADamagedOrCutClipIsAClearError) {
    Assets::mount(folderAssetSource(bake::fs::read_symlink("/proc/self/exe").replace_filename("assets")));
    const std::string theme = Assets::read("sound/main_theme");
    std::string scrambled = theme, flipped = theme;
    for (std::size_t i = 200; i < scrambled.size(); i += 7) scrambled[i] = static_cast<char>(~scrambled[i]);
    flipped[theme.size() / 2] ^= 1;
    const std::size_t pageInTheMiddle = theme.find("OggS", theme.size() / 2);
    ASSERT_NE(pageInTheMiddle, std::string::npos);
    for (const std::string& file :
         {std::string(), std::string("RIFF not a clip"), theme.substr(0, 40), scrambled, flipped,
          theme.substr(0, pageInTheMiddle), theme.substr(0, theme.size() / 2),
          theme.substr(0, theme.size() - 1), theme + theme.substr(0, pageInTheMiddle)})
        EXPECT_THROW(decodeVorbis(file), Error) << file.size();
    EXPECT_GT(decodeVorbis(theme).frames(), 0u);
}

} // namespace
} // namespace qv
