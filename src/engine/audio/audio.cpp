/*
 * Plays clips on an output that may be absent, still opening or replaced. Calls go to the current
 * output if there is one, while loops, listener position and pause state are also kept in the
 * mixer, from which install brings a new output up to date. A device is opened on one thread and
 * its streamed clips are fed by another; both share the mixer under its mutex. close joins these
 * threads before it drops the output, and keeps the loops for the next one.
 */
#include "engine/audio/audio.h"

#include "engine/assets/assets.h"
#include "engine/audio/audio_output.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace qv {
namespace {

struct Loop {
    AudioClip clip;
    Playback playback;
};

// What must hold on any output, also one that opens later. The opener thread shares it.
struct Mixer {
    std::mutex mutex;
    std::unique_ptr<AudioOutput> output;
    // Looping voices only; a one-shot is not started again on a later output.
    std::map<Voice, Loop> loops;
    std::uint64_t lastVoice = 0;
    Vec2 listener{0};
    bool paused = false;

    std::thread opener;
    // Sends a device's streamed clips their next pieces.
    std::jthread streamer;
    std::condition_variable_any streamerWake;
    Event<bool> configurationChanged;
};

// Never destroyed: scene objects may still stop their voices while the process exits.
Mixer& mixer() {
    static Mixer* const instance = new Mixer;
    return *instance;
}

// The mutex is not recursive, so an action must not call locked() or a function that uses it.
// Events are raised outside it for that reason: their handlers may call Audio.
template <class Action>
auto locked(Action&& action) {
    const std::scoped_lock lock(mixer().mutex);
    return action(mixer());
}

// Well within the time that a streamed clip's queue lasts, and never while paused.
void keepStreaming(std::stop_token stop) {
    using namespace std::chrono_literals;
    Mixer& mixer = qv::mixer();
    std::unique_lock lock(mixer.mutex);
    while (!stop.stop_requested()) {
        if (mixer.paused) {
            // Ends on resume or on a stop request; the loop's condition then tells which.
            mixer.streamerWake.wait(lock, stop, [&] { return !mixer.paused; });
            continue;
        }
        if (mixer.output) mixer.output->refill();
        // The predicate is never true, so this waits the full 50 ms unless a stop is requested.
        // The mutex is free meanwhile.
        mixer.streamerWake.wait_for(lock, stop, 50ms, [] { return false; });
    }
}

void install(std::unique_ptr<AudioOutput> output) {
    if (!output) return logInfo("No audio device; playing in silence");
    const bool device = !output->isLoopback();
    // Bringing the output up to date and publishing it happen under one lock, so no loop started
    // meanwhile can be missed or started twice.
    locked([&](Mixer& mixer) {
        output->setListenerPosition(mixer.listener);
        output->setPaused(mixer.paused);
        for (const auto& [voice, loop] : mixer.loops) output->start(voice, loop.clip, loop.playback);
        mixer.output = std::move(output);
    });
    if (device) mixer().streamer = std::jthread(keepStreaming);
}

void setPaused(bool paused) {
    locked([&](Mixer& mixer) {
        mixer.paused = paused;
        if (mixer.output) mixer.output->setPaused(paused);
    });
    // Wakes the streamer from its wait for the end of a pause.
    mixer().streamerWake.notify_all();
}

} // namespace

AudioClip::AudioClip(std::string_view address) : address_(address) {
    // Checked here rather than when played, so the asset must be mounted or provided before the
    // clip is made.
    if (!Assets::exists(address)) fail("unknown clip \"{}\"", address);
}

void parseField(AudioClip& value, std::string_view text, FieldContext&) {
    text = trim(text);
    value = text.empty() ? AudioClip() : AudioClip(text);
}

void Audio::open() {
    // Registered once, at the first open. The mixer is never destroyed, so this is what joins its
    // threads at exit.
    [[maybe_unused]] static const int closeAtExit = std::atexit(close);
    // Also joins an earlier opener; assigning to a thread that is still joinable would end the
    // program.
    close();
    // The mixer's own report of a missing device, unless the user asks for it.
    setenv("ALSOFT_LOGLEVEL", "0", false);
    // Opening and loading run without the lock, so other calls are not held up. Until install,
    // loops are only recorded and one-shots stay silent.
    mixer().opener = std::thread([] {
        std::unique_ptr<AudioOutput> output = AudioOutput::openDevice();
        if (output) output->loadAllClips();
        install(std::move(output));
    });
}

void Audio::openLoopback() {
    close();
    install(AudioOutput::openLoopback());
}

void Audio::close() {
    // The opener goes first, since install on that thread may still start the streamer. The lock
    // is not held while joining, because both threads take it. Calls to open and close must not
    // overlap.
    if (mixer().opener.joinable()) mixer().opener.join();
    if (mixer().streamer.joinable()) {
        mixer().streamer.request_stop();
        mixer().streamer.join();
    }
    locked([](Mixer& mixer) { mixer.output.reset(); });
}

std::vector<float> Audio::render(int frames) {
    // Two floats a frame, zero at first, so the result is silence when there is no output.
    std::vector<float> stereo(2 * static_cast<std::size_t>(frames));
    locked([&](Mixer& mixer) {
        if (mixer.output) mixer.output->render(stereo);
    });
    return stereo;
}

void Audio::pause() {
    setPaused(true);
}

void Audio::resume() {
    setPaused(false);
    // Only an output that lost its device is reopened; without one there is nothing to replace.
    // The event follows at once, while the new device may still be opening.
    if (!locked([](Mixer& mixer) { return mixer.output && !mixer.output->isConnected(); })) return;
    open();
    configurationChanged().raise(true);
}

Voice Audio::play(const AudioClip& clip, const Playback& playback) {
    if (!clip) return Voice::None;
    return locked([&](Mixer& mixer) {
        const Voice voice{++mixer.lastVoice};
        if (playback.loop) mixer.loops.emplace(voice, Loop{clip, playback});
        if (mixer.output) mixer.output->start(voice, clip, playback);
        return voice;
    });
}

void Audio::change(Voice voice, const Playback& playback) {
    if (voice == Voice::None) return;
    locked([&](Mixer& mixer) {
        // A voice that no longer loops must not start again on a later output.
        if (!playback.loop) mixer.loops.erase(voice);
        if (const auto loop = mixer.loops.find(voice); loop != mixer.loops.end())
            loop->second.playback = playback;
        if (mixer.output) mixer.output->change(voice, playback);
    });
}

void Audio::stop(Voice voice) {
    locked([&](Mixer& mixer) {
        mixer.loops.erase(voice);
        if (mixer.output) mixer.output->stop(voice);
    });
}

bool Audio::isPlaying(Voice voice) {
    return locked([&](Mixer& mixer) {
        // Without an output, recorded loops count as playing and one-shots as finished.
        return mixer.output ? mixer.output->isPlaying(voice) : mixer.loops.contains(voice);
    });
}

int Audio::playingCount() {
    return locked([](Mixer& mixer) {
        return mixer.output ? mixer.output->playingCount() : static_cast<int>(mixer.loops.size());
    });
}

void Audio::setListenerPosition(Vec2 position) {
    locked([&](Mixer& mixer) {
        mixer.listener = position;
        if (mixer.output) mixer.output->setListenerPosition(position);
    });
}

void Audio::reset(int bufferFrames) {
    locked([&](Mixer& mixer) {
        if (mixer.output) mixer.output->setBufferFrames(bufferFrames);
    });
    configurationChanged().raise(false);
}

Event<bool>& Audio::configurationChanged() {
    return mixer().configurationChanged;
}

} // namespace qv
