#pragma once

namespace qv {

// Brings every count, level, stage and index of the loaded save into the range that the game and its tables
// allow, and logs each repair. A damaged or foreign save may hold any number; the systems can then trust
// what they read. Runs at boot once the tables are loaded and before the systems start.
void repairSavedRanges();

} // namespace qv
