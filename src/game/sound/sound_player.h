#pragma once

#include "engine/audio/audio_source.h"
#include "game/boot/singleton_asset.h"

#include <map>

namespace qv {

// Sounds by text key, played through pools of sources that grow on demand. An unknown key is an Error.
class SoundPlayer : public SingletonAsset<SoundPlayer> {
public:
    static constexpr std::string_view address = "SoundPlayer";
    // For SetBGMVolume.
    static constexpr float configuredVolume = -1;

    struct SoundData {
        std::string soundKey;
        AudioClip audioData;
        float Volume = 1;
        FIELDS(soundKey, audioData, Volume)
    };

    void read(const ConfigElement& child);
    void Load() override;
    // Starts listening for changes of the output device.
    void Init();
    void SetRoot(Node* root) { Root = root; }

    // Empty for an unknown key.
    AudioClip GetSoundData(std::string_view key) const;
    float BGM_VOLUME() const { return dataOf("bgm").Volume; }

    void PlaySound(std::string_view key);
    // Null when effects are off.
    AudioSource* PlayLoopSound(std::string_view key);
    void SpacePlaySound(std::string_view key, Node& root);
    void EffectSwitch(bool on) { soundon = on; }

    void PlayBGM(std::string_view key, bool recovery = false);
    void RecoveryBGM();
    void BgmSwitch(bool on) { musicSource().mute = !on; }
    void SetBGMVolume(float volume);

    void EditorPlaySound();
    void EditorSoundVolume(float volume);
    void EditorStopSound();

private:
    const SoundData& dataOf(std::string_view key) const;
    AudioSource& newSource() const;
    AudioSource& musicSource();
    AudioSource& freeSource();
    AudioSource& freeSpaceSource(Node& root);
    void onConfigurationChanged(bool deviceChanged);

    std::vector<SoundData> soundDatas;
    std::map<std::string, SoundData, std::less<>> SoundDataDic;
    std::vector<Ref<AudioSource>> cachedSources, cachedSpaceSources;
    Ref<AudioSource> BGMSource, EditorSource;
    AudioClip recoveryBGMClip, TestAudioClip;
    float TestEditorVolume = 1;
    Ref<Node> Root;
    bool soundon = true;
    Subscription configurationChanges_;
    FIELDS(soundon, TestAudioClip, TestEditorVolume)
};

} // namespace qv
