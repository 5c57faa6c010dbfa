#pragma once

#include "engine/motion/step.h"

namespace qv {

// What the player is told about the save: a save that could not be read, or that cannot be written.
namespace SaveNotices {

// At boot, when no copy of the save could be used. Ends once the player has chosen a new start; a chosen
// cloud copy closes the game instead, which starts from it the next time.
Step askAboutLostSave();
// After the boot, when a downloaded cloud copy was damaged and the save on the device was loaded instead.
void tellOfRejectedCloudCopy();
// Once a second. Tells the player when saves begin to fail, and again only after one has succeeded.
void watchSaves();

} // namespace SaveNotices
} // namespace qv
