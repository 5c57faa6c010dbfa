#pragma once

#include "engine/motion/step.h"

namespace qv {

class GameRoot;

// The whole boot, from the read-only data to the lobby; Gamemanager::boot is its part in the game scene.
// When it loads that scene, the root goes on with that part once the scene has started.
Step runBoot(GameRoot& root, bool chainToGameScene);
// Names the stage on the cover when the whole boot takes too long. It stops nothing.
Step watchBoot(GameRoot& root);
// Says on the cover, at once, why the boot stopped; the watchdog then leaves the message alone.
void ShowBootFailure(GameRoot& root, std::string_view stage, std::string_view error);
void initSystems(GameRoot& root);

} // namespace qv
