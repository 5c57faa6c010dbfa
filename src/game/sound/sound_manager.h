#pragma once

#include "game/sound/sfx_type.h"

namespace qv {

// Plays the game's effects and music. Every operation is static and does nothing without a live instance.
class Sound_manager {
public:
    static void PlaySfx(SfxType id, std::optional<float> volumeOverride = {}, float pitch = 1);
    // All kinds of shot share one throttle.
    static void PlayGunShot(SfxType id, float pitch = 1);

    static void BGM_Change_Main();
    static void BGM_Change_Contents();
    static void BGM_Change_Boss();
    static void BGM_Change_Hunt();
    static void ApplyBGMMute(bool mute);
};

} // namespace qv
