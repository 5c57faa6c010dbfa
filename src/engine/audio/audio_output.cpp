/*
 * Plays clips through OpenAL on a fixed pool of sources, each held by a channel that remembers the
 * voice last started on it. start() looks the clip up in a cache, takes a channel, clears it, and
 * either attaches the whole decoded buffer or sets up a stream of four small ones. A stream keeps
 * going only while refill() is called, which swaps played buffers for newly decoded pieces;
 * render() makes that call itself for the loopback mix. AL calls act on the current context, so
 * create() makes it current before the constructor runs.
 */
#include "engine/audio/audio_output.h"

#include "engine/assets/assets.h"
#include "engine/audio/vorbis.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include <dlfcn.h>

namespace qv {
namespace {

constexpr int sourceCount = 48;
// Clips longer than this, decoded, are streamed, in pieces of this many frames: a device plays the queue for
// 0.7 s.
constexpr std::size_t streamedAboveBytes = std::size_t{1} << 20;
// The four buffers of a stream hold 32,768 frames, about 0.68 s at 48 kHz and pitch 1 but half
// that at pitch 2. refill() must come round before they run out, or the sound breaks off until it
// does.
constexpr std::size_t streamPieceFrames = 8192;
// The loopback mix goes this far between refills, less than one piece even at a high pitch.
constexpr std::size_t loopbackStretchFrames = 2048;
// The listener hovers this many world units above the scene, and sounds right below play at full volume.
constexpr float listenerHeight = 20;

bool isSounding(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

ALenum formatOf(int channels) {
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// A streamed source loops by sending its clip again, never its queue.
void apply(ALuint source, const Playback& playback, bool streamed) {
    // Without a position the source is placed relative to the listener at zero distance, so moving
    // the listener neither pans nor fades it.
    const Vec2 position = playback.position.value_or(Vec2(0));
    alSourcef(source, AL_GAIN, std::max(playback.volume, 0.f));
    // OpenAL expects a positive pitch, so zero and negative values become 0.01 here, just as a
    // negative volume becomes silence above.
    alSourcef(source, AL_PITCH, std::max(playback.pitch, 0.01f));
    // With AL_LOOPING set, OpenAL reports no queued buffer as processed, and refill() would never
    // get one back to fill.
    alSourcei(source, AL_LOOPING, playback.loop && !streamed);
    alSourcei(source, AL_SOURCE_RELATIVE, !playback.position);
    alSource3f(source, AL_POSITION, position.x, position.y, 0);
}

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA complains at length to standard error about a missing card. The caller says it in one line.
void silenceAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // Loading the library by name avoids linking to ALSA, and a system without it simply skips the
    // handler. The handle is not closed, so the library stays loaded with the handler set.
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

    // Copes with a device that was only partly set up, as when create() gives up early. The
    // context goes first because OpenAL will not close a device that still has one.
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
    // A list of name and value pairs ended by 0. It is kept in the device because
    // setBufferFrames() has to pass the whole list again.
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
    // On failure the device goes out of scope here, which closes whatever was opened.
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
    // A buffer cannot be deleted while a source holds it, so all channels are detached before the
    // clips' buffers go. The context outlives this body, since device_ is destroyed after it.
    // Streamed and unreadable clips have buffer 0, which alDeleteBuffers ignores.
    for (Channel& channel : channels_) {
        detach(channel);
        alDeleteSources(1, &channel.source);
    }
    for (const auto& [address, clip] : clips_) alDeleteBuffers(1, &clip.buffer);
}

void AudioOutput::loadAllClips() {
    for (const std::string& address : Assets::withLabel("sound")) clipOf(AudioClip(address));
}

void AudioOutput::start(Voice voice, const AudioClip& clip, const Playback& playback) {
    const Clip& found = clipOf(clip);
    // An unreadable clip takes no channel, so its voice is unknown to channelOf() and counts as
    // not playing.
    if (found.buffer == AL_NONE && !found.streamed) return;
    Channel& channel = freeChannel();
    detach(channel);
    channel.voice = voice;
    channel.loops = playback.loop;
    apply(channel.source, playback, found.streamed);
    if (found.streamed)
        startStream(channel, clip, playback.loop);
    else
        alSourcei(channel.source, AL_BUFFER, static_cast<ALint>(found.buffer));
    alSourcePlay(channel.source);
}

void AudioOutput::change(Voice voice, const Playback& playback) {
    for (Channel& channel : channels_) {
        if (channel.voice != voice) continue;
        channel.loops = playback.loop;
        // sendNext() reads this flag for each piece, so pieces that are already queued play as
        // they were: turning a loop off takes effect only after them.
        if (channel.stream) channel.stream->loop = playback.loop;
        apply(channel.source, playback, channel.stream != nullptr);
    }
}

void AudioOutput::stop(Voice voice) {
    const Channel* channel = channelOf(voice);
    if (!channel) return;
    // Without this mark refill() would take the stopped source for a starved one and start it
    // again. The buffers stay with the channel until detach().
    if (channel->stream) channel->stream->ended = true;
    alSourceStop(channel->source);
}

bool AudioOutput::isPlaying(Voice voice) const {
    const Channel* channel = channelOf(voice);
    return channel && isBusy(*channel);
}

int AudioOutput::playingCount() const {
    return static_cast<int>(std::ranges::count_if(channels_, isBusy));
}

void AudioOutput::setListenerPosition(Vec2 position) {
    // Sources lie at height 0 and the reference distance equals the listener's height, so a sound
    // right below has gain 1. One 15 units to the side is 25 away, and under OpenAL's default
    // distance model its gain is 20 / 25 = 0.8.
    alListener3f(AL_POSITION, position.x, position.y, listenerHeight);
}

void AudioOutput::setPaused(bool paused) {
    // The flag is stored for a loopback device too, where render() checks it, as there is no
    // hardware to pause.
    if (std::exchange(paused_, paused) == paused || device_->loopback) return;
    paused ? alcDevicePauseSOFT(device_->handle) : alcDeviceResumeSOFT(device_->handle);
}

void AudioOutput::setBufferFrames(int frames) {
    ALCint rate = 0;
    alcGetIntegerv(device_->handle, ALC_FREQUENCY, 1, &rate);
    std::vector<ALCint> attributes = device_->attributes;
    // The refresh rate is in whole hertz, so the size is approximate: 512 frames at 48,000 Hz ask
    // for 93 updates a second. The pair goes in front to keep the closing 0 last, and into a copy
    // so that repeated calls don't pile up.
    attributes.insert(attributes.begin(), {ALC_REFRESH, rate / std::max(frames, 1)});
    alcResetDeviceSOFT(device_->handle, attributes.data());
}

bool AudioOutput::isConnected() const {
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device_->handle, ALC_CONNECTED, 1, &connected);
    return connected;
}

void AudioOutput::render(std::vector<float>& stereo) {
    // While paused, `stereo` is left as the caller passed it.
    if (!device_->loopback || paused_) return;
    const std::size_t frames = stereo.size() / 2;
    for (std::size_t done = 0; done < frames;) {
        refill();
        // 5,000 frames are mixed as 2,048, 2,048 and 904, with a refill before each.
        const std::size_t stretch = std::min(frames - done, loopbackStretchFrames);
        alcRenderSamplesSOFT(device_->handle, stereo.data() + 2 * done, static_cast<ALCsizei>(stretch));
        done += stretch;
    }
}

bool AudioOutput::isLoopback() const {
    return device_->loopback;
}

void AudioOutput::refill() {
    for (Channel& channel : channels_) {
        if (!channel.stream || channel.stream->ended) continue;
        ALint processed = 0;
        alGetSourcei(channel.source, AL_BUFFERS_PROCESSED, &processed);
        // A source that ran dry has all its buffers processed. They must leave the queue before
        // the restart below, because alSourcePlay begins again at the head of the queue.
        for (; processed > 0 && !channel.stream->ended; --processed) {
            ALuint buffer = AL_NONE;
            alSourceUnqueueBuffers(channel.source, 1, &buffer);
            sendNext(channel, buffer);
        }
        // A queue that ran dry stopped its source; it goes on from the next piece.
        if (!channel.stream->ended && !isSounding(channel.source)) alSourcePlay(channel.source);
    }
}

bool AudioOutput::isBusy(const Channel& channel) {
    // A stream that is starved for a moment is still busy, so freeChannel() does not hand its
    // source to another sound.
    return isSounding(channel.source) || (channel.stream && !channel.stream->ended);
}

const AudioOutput::Channel* AudioOutput::channelOf(Voice voice) const {
    const auto found = std::ranges::find(channels_, voice, &Channel::voice);
    return found == channels_.end() ? nullptr : &*found;
}

AudioOutput::Channel& AudioOutput::freeChannel() {
    const auto idle = std::ranges::find_if_not(channels_, isBusy);
    if (idle != channels_.end()) return *idle;
    // False sorts before true, so one-shots go before loops, and then the lowest voice goes first.
    // Of loop 3, one-shot 9 and one-shot 7, the last is taken; a loop gives way only when all
    // channels loop. The caller must detach the result, which may still be sounding.
    return *std::ranges::min_element(
        channels_, {}, [](const Channel& channel) { return std::pair(channel.loops, channel.voice); });
}

// A clip that cannot be read is reported once and stays silent.
const AudioOutput::Clip& AudioOutput::clipOf(const AudioClip& clip) {
    // The entry is made before anything is read, so a clip that fails keeps its empty entry and is
    // not tried again. References into a std::map stay valid as others are added.
    const auto [entry, fresh] = clips_.try_emplace(clip.address());
    Clip& found = entry->second;
    if (!fresh) return found;
    guarded(clip.address(), [&] {
        const std::string file = Assets::read(clip.address());
        const VorbisStream probe(file);
        // Two bytes a sample: 300,000 stereo frames make 1,200,000 bytes, above the limit of
        // 1,048,576, so they are streamed. The length is known without decoding the samples.
        const std::size_t bytes = probe.frames() * static_cast<std::size_t>(probe.channels()) * 2;
        if (bytes > streamedAboveBytes) return void(found.streamed = true);
        const Pcm pcm = decodeVorbis(file);
        alGenBuffers(1, &found.buffer);
        alBufferData(found.buffer, formatOf(pcm.channels), pcm.samples.data(),
                     static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.rate);
    });
    return found;
}

void AudioOutput::detach(Channel& channel) {
    // The order matters: a playing source refuses a change of buffer, and a buffer still attached
    // or queued cannot be deleted. Setting AL_NONE releases the whole queue, played or not.
    alSourceStop(channel.source);
    alSourcei(channel.source, AL_BUFFER, AL_NONE);
    if (const std::unique_ptr<Stream> stream = std::move(channel.stream))
        alDeleteBuffers(static_cast<ALsizei>(stream->buffers.size()), stream->buffers.data());
}

void AudioOutput::startStream(Channel& channel, const AudioClip& clip, bool loop) {
    channel.stream = std::make_unique<Stream>(Stream{clip.address(), nullptr, loop});
    Stream& stream = *channel.stream;
    alGenBuffers(static_cast<ALsizei>(stream.buffers.size()), stream.buffers.data());
    // If opening fails there may be no decoder, so `ended` must be set before the loop below,
    // which then sends nothing.
    stream.ended = !guarded(stream.address, [&] {
        stream.decoder = std::make_unique<VorbisStream>(Assets::read(stream.address));
        stream.piece.resize(streamPieceFrames * static_cast<std::size_t>(stream.decoder->channels()));
    });
    for (const ALuint buffer : stream.buffers)
        if (!stream.ended) sendNext(channel, buffer);
}

// Once the clip has no more to give, or cannot be read, the stream has ended and the source plays out. A loop
// goes on from its start within the same piece, so that the seam falls between two samples.
void AudioOutput::sendNext(Channel& channel, unsigned buffer) {
    Stream& stream = *channel.stream;
    VorbisStream& decoder = *stream.decoder;
    const std::size_t channels = static_cast<std::size_t>(decoder.channels());
    std::size_t frames = 0;
    stream.ended = !guarded(stream.address, [&] {
        frames = decoder.read(stream.piece);
        // A looping clip of 300,000 frames has 5,088 left for its 37th piece, which is filled up
        // with 3,104 from the start. A clip shorter than a piece goes round several times, and one
        // that yields nothing after rewinding leaves the loop instead of spinning.
        while (stream.loop && frames < streamPieceFrames) {
            decoder.rewind();
            const std::size_t more = decoder.read(std::span(stream.piece).subspan(frames * channels));
            if (more == 0) break;
            frames += more;
        }
        if (frames == 0) return;
        alBufferData(buffer, formatOf(decoder.channels()), stream.piece.data(),
                     static_cast<ALsizei>(frames * channels * sizeof(std::int16_t)), decoder.rate());
        alSourceQueueBuffers(channel.source, 1, &buffer);
    });
    if (frames == 0) stream.ended = true;
}

} // namespace qv
