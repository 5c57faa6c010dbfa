#pragma once

#include "engine/audio/audio_source.h"
#include "game/sound/sfx_type.h"

#include <limits>
#include <map>

namespace qv {

// In a layout: "clip" or "clip volume".
struct BgmEntry {
    AudioClip clip;
    float volume = 1;
};

// In a layout: "type clip" or "type clip volume".
struct SfxEntry {
    SfxType type = SfxType::Pop;
    AudioClip clip;
    float volume = 1;
};

void parseField(BgmEntry& value, std::string_view text, FieldContext& context);
void parseField(SfxEntry& value, std::string_view text, FieldContext& context);

// Plays the game's effects and music. Every operation is static and does nothing without a live instance.
class Sound_manager final : public Component {
public:
    static inline Ref<Sound_manager> instance;

    // At most one of a kind in a frame and in a cooldown.
    static void PlaySfx(SfxType id, std::optional<float> volumeOverride = {}, float pitch = 1);
    // All kinds of shot share one throttle.
    static void PlayGunShot(SfxType id, float pitch = 1);

    // A theme that is already playing is not restarted.
    static void PlayBGM(const BgmEntry& entry, const BgmEntry& fallback = {});
    static void BGM_Change_Main();
    static void BGM_Change_Contents();
    static void BGM_Change_Boss();
    static void BGM_Change_Hunt();
    static void ApplyBGMMute(bool mute);

private:
    struct LastPlay {
        std::int64_t frame = -1;
        double time = -std::numeric_limits<double>::infinity();
    };

    void onCreate() override;
    void onStart() override;
    bool admit(LastPlay& last, float cooldown) const;
    const SfxEntry* entryOf(SfxType id) const;
    void playOneShot(const AudioClip& clip, float volume, float pitch);

    Ref<AudioSource> sfxSource, bgmSource;
    std::vector<SfxEntry> sfxEntries;
    bool blockSameFrameDuplicate = true, blockCooldownDuplicate = true;
    float cooldownSeconds = 0.05f, shootGroupCooldown = 0.05f;
    BgmEntry BGM_main, BGM_contents, BGM_boss, BGM_hunt;
    FIELDS(sfxSource, bgmSource, sfxEntries, blockSameFrameDuplicate, blockCooldownDuplicate, cooldownSeconds,
           shootGroupCooldown, BGM_main, BGM_contents, BGM_boss, BGM_hunt)

    std::map<SfxType, SfxEntry> sfxMap;
    std::map<SfxType, LastPlay> lastPlayed_;
    LastPlay lastShot_;
    bool _bgmMuted = false;
    float _bgmVolume = 1;
};

} // namespace qv
