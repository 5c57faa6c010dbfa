#include "engine/audio/audio_output.h"

#include "engine/assets/assets.h"
#include "engine/audio/wave.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include <dlfcn.h>

namespace qv {
namespace {

constexpr int sourceCount = 48;
// The listener hovers this many world units above the scene, and sounds right below play at full volume.
constexpr float listenerHeight = 20;

bool isBusy(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void apply(ALuint source, const Playback& playback) {
    const Vec2 position = playback.position.value_or(Vec2(0));
    alSourcef(source, AL_GAIN, std::max(playback.volume, 0.f));
    alSourcef(source, AL_PITCH, std::max(playback.pitch, 0.01f));
    alSourcei(source, AL_LOOPING, playback.loop);
    alSourcei(source, AL_SOURCE_RELATIVE, !playback.position);
    alSource3f(source, AL_POSITION, position.x, position.y, 0);
}

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA complains at length to standard error about a missing card. The caller says it in one line.
void silenceAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (void* setHandler = alsa ? dlsym(alsa, "snd_lib_error_set_handler") : nullptr)
        reinterpret_cast<int (*)(Handler)>(setHandler)(ignoreAlsaError);
}

} // namespace

struct AudioOutput::Device {
    ALCdevice* handle = nullptr;
    std::vector<ALCint> attributes;
    bool loopback = false;
    ALCcontext* context = nullptr;

    ~Device() {
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (handle) alcCloseDevice(handle);
    }
};

std::unique_ptr<AudioOutput> AudioOutput::openDevice() {
    silenceAlsa();
    auto device = std::make_unique<Device>();
    device->handle = alcOpenDevice(nullptr);
    device->attributes = {ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    return create(std::move(device));
}

std::unique_ptr<AudioOutput> AudioOutput::openLoopback() {
    auto device = std::make_unique<Device>();
    device->handle = alcLoopbackOpenDeviceSOFT(nullptr);
    device->loopback = true;
    device->attributes = {ALC_FREQUENCY,
                          Audio::loopbackRate,
                          ALC_FORMAT_CHANNELS_SOFT,
                          ALC_STEREO_SOFT,
                          ALC_FORMAT_TYPE_SOFT,
                          ALC_FLOAT_SOFT,
                          ALC_OUTPUT_LIMITER_SOFT,
                          ALC_FALSE,
                          0};
    return create(std::move(device));
}

std::unique_ptr<AudioOutput> AudioOutput::create(std::unique_ptr<Device> device) {
    if (device->handle) device->context = alcCreateContext(device->handle, device->attributes.data());
    if (!device->context || !alcMakeContextCurrent(device->context)) return nullptr;
    return std::unique_ptr<AudioOutput>(new AudioOutput(std::move(device)));
}

AudioOutput::AudioOutput(std::unique_ptr<Device> device)
    : device_(std::move(device)), channels_(sourceCount) {
    alDopplerFactor(0);
    for (Channel& channel : channels_) {
        alGenSources(1, &channel.source);
        alSourcef(channel.source, AL_REFERENCE_DISTANCE, listenerHeight);
        alSourcei(channel.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
}

AudioOutput::~AudioOutput() {
    for (const Channel& channel : channels_) alDeleteSources(1, &channel.source);
    for (const auto& [address, buffer] : buffers_) alDeleteBuffers(1, &buffer);
}

void AudioOutput::loadAllClips() {
    for (const std::string& address : Assets::withLabel("sound")) bufferOf(AudioClip(address));
}

void AudioOutput::start(Voice voice, const AudioClip& clip, const Playback& playback) {
    const ALuint buffer = bufferOf(clip);
    if (buffer == AL_NONE) return;
    Channel& channel = freeChannel();
    channel.voice = voice;
    channel.loops = playback.loop;
    alSourceStop(channel.source);
    alSourcei(channel.source, AL_BUFFER, static_cast<ALint>(buffer));
    apply(channel.source, playback);
    alSourcePlay(channel.source);
}

void AudioOutput::change(Voice voice, const Playback& playback) {
    for (Channel& channel : channels_) {
        if (channel.voice != voice) continue;
        channel.loops = playback.loop;
        apply(channel.source, playback);
    }
}

void AudioOutput::stop(Voice voice) {
    if (const Channel* channel = channelOf(voice)) alSourceStop(channel->source);
}

bool AudioOutput::isPlaying(Voice voice) const {
    const Channel* channel = channelOf(voice);
    return channel && isBusy(channel->source);
}

int AudioOutput::playingCount() const {
    return static_cast<int>(std::ranges::count_if(channels_, isBusy, &Channel::source));
}

void AudioOutput::setListenerPosition(Vec2 position) {
    alListener3f(AL_POSITION, position.x, position.y, listenerHeight);
}

void AudioOutput::setPaused(bool paused) {
    if (std::exchange(paused_, paused) == paused || device_->loopback) return;
    paused ? alcDevicePauseSOFT(device_->handle) : alcDeviceResumeSOFT(device_->handle);
}

void AudioOutput::setBufferFrames(int frames) {
    ALCint rate = 0;
    alcGetIntegerv(device_->handle, ALC_FREQUENCY, 1, &rate);
    std::vector<ALCint> attributes = device_->attributes;
    attributes.insert(attributes.begin(), {ALC_REFRESH, rate / std::max(frames, 1)});
    alcResetDeviceSOFT(device_->handle, attributes.data());
}

bool AudioOutput::isConnected() const {
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device_->handle, ALC_CONNECTED, 1, &connected);
    return connected;
}

void AudioOutput::render(std::vector<float>& stereo) {
    if (device_->loopback && !paused_)
        alcRenderSamplesSOFT(device_->handle, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
}

const AudioOutput::Channel* AudioOutput::channelOf(Voice voice) const {
    const auto found = std::ranges::find(channels_, voice, &Channel::voice);
    return found == channels_.end() ? nullptr : &*found;
}

AudioOutput::Channel& AudioOutput::freeChannel() {
    const auto idle = std::ranges::find_if_not(channels_, isBusy, &Channel::source);
    if (idle != channels_.end()) return *idle;
    return *std::ranges::min_element(
        channels_, {}, [](const Channel& channel) { return std::pair(channel.loops, channel.voice); });
}

// A clip that cannot be read is reported once and stays silent.
unsigned AudioOutput::bufferOf(const AudioClip& clip) {
    const auto [entry, fresh] = buffers_.try_emplace(clip.address(), AL_NONE);
    ALuint& buffer = entry->second;
    if (!fresh) return buffer;
    guarded(clip.address(), [&] {
        const std::string file = Assets::read(clip.address());
        const Wave wave = decodeWave(file);
        alGenBuffers(1, &buffer);
        alBufferData(buffer, wave.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, wave.data.data(),
                     static_cast<ALsizei>(wave.data.size()), wave.rate);
    });
    return buffer;
}

} // namespace qv
