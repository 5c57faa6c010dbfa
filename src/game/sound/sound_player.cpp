/*
 * Builds a dictionary from the sound entries read out of the config and plays them by key. Load
 * has to run before a lookup, since dataOf searches only that dictionary. Effects borrow an idle
 * source from one of two pools, one general and one for sounds placed under a given node, and a
 * new source is made when none is idle. Music uses a single source created on first need, which is
 * restarted when the audio configuration changes.
 */
#include "game/sound/sound_player.h"

#include "engine/scene/scene.h"

namespace qv {
namespace {

AudioSource* firstIdle(std::vector<Ref<AudioSource>>& pool) {
    // References that have gone empty are dropped first, so the loop can dereference all that
    // remain.
    std::erase_if(pool, [](const Ref<AudioSource>& source) { return !source; });
    for (AudioSource* source : pool)
        if (!source->isPlaying()) return source;
    return nullptr;
}

void playOnce(AudioSource& source, const SoundPlayer::SoundData& data) {
    source.volume = data.Volume;
    // A pooled source may have played a loop last time, so the flag has to be cleared.
    source.loop = false;
    source.playOneShot(data.audioData);
}

void playLooped(AudioSource& source, const SoundPlayer::SoundData& data) {
    source.volume = data.Volume;
    source.loop = true;
    source.clip = data.audioData;
    source.play();
}

} // namespace

void SoundPlayer::read(const ConfigElement& child) {
    if (child.name != "SoundData") child.failUnknown();
    soundDatas.push_back(child.as<SoundData>());
}

void SoundPlayer::Load() {
    cachedSources.clear();
    cachedSpaceSources.clear();
    // Emptied so that a second Load doesn't take its own earlier keys for duplicates.
    SoundDataDic.clear();
    for (const SoundData& data : soundDatas)
        if (!SoundDataDic.emplace(data.soundKey, data).second)
            fail("{}: the sound key \"{}\" is listed twice", address, data.soundKey);
}

void SoundPlayer::Init() {
    cachedSpaceSources.clear();
    configurationChanges_ = Audio::configurationChanged().subscribe(
        [this](bool deviceChanged) { onConfigurationChanged(deviceChanged); });
}

AudioClip SoundPlayer::GetSoundData(std::string_view key) const {
    // Asks contains first because dataOf fails on an unknown key.
    return SoundDataDic.contains(key) ? dataOf(key).audioData : AudioClip();
}

void SoundPlayer::PlaySound(std::string_view key) {
    // While effects are off the key isn't looked up, so an unknown one raises no error.
    if (soundon) playOnce(freeSource(), dataOf(key));
}

// The loop runs until the caller stops the returned source. As long as it is playing, the pool
// doesn't hand it to another sound.
AudioSource* SoundPlayer::PlayLoopSound(std::string_view key) {
    if (!soundon) return nullptr;
    AudioSource& source = freeSource();
    playLooped(source, dataOf(key));
    return &source;
}

void SoundPlayer::SpacePlaySound(std::string_view key, Node& root) {
    if (soundon) playOnce(freeSpaceSource(root), dataOf(key));
}

void SoundPlayer::PlayBGM(std::string_view key, bool recovery) {
    const SoundData& data = dataOf(key);
    // Only a track played with the recovery flag is remembered, so one played without it can
    // interrupt and RecoveryBGM still returns to the earlier clip.
    if (recovery) recoveryBGMClip = data.audioData;
    playLooped(musicSource(), data);
}

void SoundPlayer::RecoveryBGM() {
    if (!BGMSource) return;
    BGMSource->clip = recoveryBGMClip;
    BGMSource->play();
}

void SoundPlayer::SetBGMVolume(float volume) {
    // The value -1 selects the volume listed under the key bgm, whichever track is playing; other
    // values are used as given.
    if (BGMSource) BGMSource->volume = volume == configuredVolume ? BGM_VOLUME() : volume;
}

void SoundPlayer::EditorPlaySound() {
    if (!TestAudioClip) return logInfo("There is no TestAudioClip to preview");
    // The preview has a source outside the pools, so EditorStopSound stops nothing else.
    if (!EditorSource) EditorSource = &newSource();
    playOnce(*EditorSource, {.audioData = TestAudioClip, .Volume = TestEditorVolume});
}

void SoundPlayer::EditorSoundVolume(float volume) {
    TestEditorVolume = volume;
}

void SoundPlayer::EditorStopSound() {
    if (EditorSource) EditorSource->stop();
}

// The reference points into the dictionary and is valid until the next Load clears it.
const SoundPlayer::SoundData& SoundPlayer::dataOf(std::string_view key) const {
    const auto found = SoundDataDic.find(key);
    if (found == SoundDataDic.end()) fail("unknown sound key \"{}\"", key);
    return found->second;
}

AudioSource& SoundPlayer::newSource() const {
    return (Root ? *Root : Scene::root()).addChild("sound entity").add<AudioSource>();
}

AudioSource& SoundPlayer::musicSource() {
    if (!BGMSource) BGMSource = &newSource();
    return *BGMSource;
}

AudioSource& SoundPlayer::freeSource() {
    AudioSource* idle = firstIdle(cachedSources);
    return idle ? *idle : *cachedSources.emplace_back(&newSource());
}

AudioSource& SoundPlayer::freeSpaceSource(Node& root) {
    AudioSource* source = firstIdle(cachedSpaceSources);
    if (!source) source = cachedSpaceSources.emplace_back(&instantiate<AudioSource>("SpaceSound", root));
    // A reused source may still hang under the node of an earlier sound, so it is moved first and
    // its position reset under the new parent.
    source->node().setParent(root);
    source->node().setPosition(Vec2(0));
    return *source;
}

void SoundPlayer::onConfigurationChanged(bool deviceChanged) {
    constexpr int lowLatencyBufferFrames = 64;
    logInfo("{}", deviceChanged ? "Device was changed" : "Reset was called");
    // Only a device change leads to a reset. Answering the notice of a reset with another one
    // could go round in a loop.
    if (deviceChanged) Audio::reset(lowLatencyBufferFrames);
    if (!BGMSource) return;
    BGMSource->volume = BGM_VOLUME();
    BGMSource->play();
}

} // namespace qv
