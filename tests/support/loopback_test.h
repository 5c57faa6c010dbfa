/*
 * Lets a test hear what the engine plays: sounds are started from nodes under the stage, and each
 * engine frame is followed by rendering the same stretch of audio into memory. The samples come
 * back as one vector, whose loudness can then be measured.
 */
#pragma once

#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/host/application.h"
#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {

// Runs the real mixer into memory, with the game's own clips.
class LoopbackTest : public testing::Test {
protected:
    static constexpr int framesPerSecond = 100;

    LoopbackTest() {
        // Found beside the executable, so the working directory does not matter.
        Assets::mount(
            folderAssetSource(std::filesystem::read_symlink("/proc/self/exe").replace_filename("assets")));
        Audio::openLoopback();
    }
    ~LoopbackTest() override {
        stage.destroy();
        // A frame of no length lets the engine run once with the stage destroyed, before the audio
        // closes.
        Application::runFrame(0);
        Audio::close();
    }

    // Runs frames for that long and returns what was heard.
    static std::vector<float> listen(double seconds) {
        std::vector<float> heard;
        // listen(0.5) runs 50 frames of 10 ms each.
        for (long frame = std::lround(seconds * framesPerSecond); frame > 0; --frame) {
            Application::runFrame(1.0 / framesPerSecond);
            const std::vector<float> part = Audio::render(Audio::loopbackRate / framesPerSecond);
            heard.insert(heard.end(), part.begin(), part.end());
        }
        return heard;
    }

    // With interleaved stereo, first 1 and stride 2 look at samples 1, 3, 5 and so on, which is
    // one channel alone. No samples give 0.
    static float peakOf(const std::vector<float>& samples, std::size_t first = 0, std::size_t stride = 1) {
        float peak = 0;
        for (std::size_t i = first; i < samples.size(); i += stride)
            peak = std::max(peak, std::abs(samples[i]));
        return peak;
    }

    Node& stage = Scene::root().addChild("Stage");
};

} // namespace qv
