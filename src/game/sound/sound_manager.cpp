/*
 * Parses the sound entries of a layout, then plays effects and music through one component that
 * the static calls reach by way of instance. An effect has to pass the mute setting and a throttle
 * before it sounds as a one-shot on the shared source. Music has a source of its own, whose volume
 * is the theme's, or zero while muted.
 */
#include "game/sound/sound_manager.h"

#include "game/boot/game_root.h"
#include "game/settings/setting_system.h"

namespace qv {
namespace {

// Without a game root there is no setting to ask, and effects count as audible.
bool effectsMuted() {
    const GameRoot* root = GameRoot::GetInstance();
    return root && root->settingSystem().is_SFX_Mute();
}

// Not before the saved settings apply, or muted music would sound for a moment.
Step startMusicAfterBoot() {
    const auto booted = [] { return GameRoot::BootFinished(); };
    co_await until(booted);
    Sound_manager::BGM_Change_Main();
}

} // namespace

REGISTER_COMPONENT(Sound_manager)

void parseField(BgmEntry& value, std::string_view text, FieldContext& context) {
    const auto words = splitWords(text);
    if (words.size() > 2) fail("expected a clip and a volume, not \"{}\"", text);
    // Reset first, so that words left out take the defaults: a clip alone gets volume 1, whatever
    // the value held before.
    value = {};
    if (words.size() > 0) parseField(value.clip, words[0], context);
    if (words.size() > 1) parseField(value.volume, words[1], context);
}

void parseField(SfxEntry& value, std::string_view text, FieldContext& context) {
    const auto words = splitWords(text);
    if (words.size() > 3) fail("expected a kind, a clip and a volume, not \"{}\"", text);
    value = {};
    if (words.size() > 0) parseField(value.type, words[0], context);
    if (words.size() > 1) parseField(value.clip, words[1], context);
    if (words.size() > 2) parseField(value.volume, words[2], context);
}

void Sound_manager::onCreate() {
    // A second manager destroys its own node and leaves the first in charge; an instance that is
    // no longer live is replaced.
    if (instance && instance->live()) return node().destroy();
    instance = this;
    // Entries without a clip are left out, so a lookup finds nothing instead of an empty sound.
    // For a kind listed twice, the last entry with a clip wins.
    for (const SfxEntry& entry : sfxEntries)
        if (entry.clip) sfxMap[entry.type] = entry;
    if (!sfxSource) sfxSource = &node().add<AudioSource>();
}

void Sound_manager::onStart() {
    if (instance == this) start(startMusicAfterBoot());
}

void Sound_manager::PlaySfx(SfxType id, std::optional<float> volumeOverride, float pitch) {
    if (!instance || effectsMuted()) return;
    const SfxEntry* entry = instance->entryOf(id);
    // The entry is tested before admit, so a kind without a sound leaves no mark in the throttle.
    // A kind's first play creates its record, whose time of minus infinity passes the cooldown.
    if (entry && instance->admit(instance->lastPlayed_[id], instance->cooldownSeconds))
        instance->playOneShot(entry->clip, volumeOverride.value_or(entry->volume), pitch);
}

void Sound_manager::PlayGunShot(SfxType id, float pitch) {
    if (!instance || effectsMuted() || !instance->admit(instance->lastShot_, instance->shootGroupCooldown))
        return;
    const SfxEntry* entry = instance->entryOf(id);
    // A gun kind with no sound of its own uses the general shot.
    if (!entry) entry = instance->entryOf(SfxType::Shoot);
    if (entry) instance->playOneShot(entry->clip, entry->volume, pitch);
}

void Sound_manager::PlayBGM(const BgmEntry& entry, const BgmEntry& fallback) {
    const BgmEntry& theme = entry.clip ? entry : fallback;
    if (!instance || !instance->bgmSource || !theme.clip) return;
    instance->_bgmVolume = theme.volume;
    // Pushes the new volume to the source, or holds it at zero while muted. It comes before the
    // check for the same clip, so a repeated theme can change its volume without restarting.
    ApplyBGMMute(instance->_bgmMuted);
    AudioSource& source = *instance->bgmSource;
    if (source.clip == theme.clip) return;
    source.clip = theme.clip;
    source.play();
}

void Sound_manager::BGM_Change_Main() {
    if (instance) PlayBGM(instance->BGM_main);
}

void Sound_manager::BGM_Change_Contents() {
    if (instance) PlayBGM(instance->BGM_contents);
}

void Sound_manager::BGM_Change_Boss() {
    if (instance) PlayBGM(instance->BGM_boss, instance->BGM_contents);
}

void Sound_manager::BGM_Change_Hunt() {
    if (instance) PlayBGM(instance->BGM_hunt, instance->BGM_contents);
}

void Sound_manager::ApplyBGMMute(bool mute) {
    if (!instance) return;
    instance->_bgmMuted = mute;
    // Muted music plays on in silence, and the theme's volume is kept aside for unmuting.
    if (instance->bgmSource) instance->bgmSource->volume = mute ? 0 : instance->_bgmVolume;
}

// The time is stamped only when a sound is admitted, so refused calls don't prolong the cooldown:
// with 0.05 seconds, a play at 1.00 refuses one at 1.03 and admits one at 1.06. Unscaled time
// keeps this independent of the game's speed.
bool Sound_manager::admit(LastPlay& last, float cooldown) const {
    if (blockSameFrameDuplicate && std::exchange(last.frame, Time::frameCount()) == Time::frameCount())
        return false;
    if (!blockCooldownDuplicate) return true;
    if (Time::unscaledTime() - last.time < cooldown) return false;
    last.time = Time::unscaledTime();
    return true;
}

const SfxEntry* Sound_manager::entryOf(SfxType id) const {
    const auto found = sfxMap.find(id);
    return found == sfxMap.end() ? nullptr : &found->second;
}

void Sound_manager::playOneShot(const AudioClip& clip, float volume, float pitch) {
    if (!sfxSource) return;
    // The one-shot call takes no pitch, so the source's own is swapped for the call and then
    // restored.
    const float saved = std::exchange(sfxSource->pitch, pitch);
    sfxSource->playOneShot(clip, volume);
    sfxSource->pitch = saved;
}

} // namespace qv
