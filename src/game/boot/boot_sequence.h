#pragma once

#include "engine/motion/step.h"

namespace qv {

class GameRoot;

// The root's half of the boot, from the read-only data to the game scene, where Gamemanager takes over.
Step runBoot(GameRoot& root, bool chainToGameScene);
// Names the stage on the cover when the whole boot takes too long. It stops nothing.
Step watchBoot(GameRoot& root);
// Says on the cover, at once, why the boot stopped; the watchdog then leaves the message alone.
void ShowBootFailure(GameRoot& root, std::string_view stage, std::string_view error);
void initSystems(GameRoot& root);

} // namespace qv
