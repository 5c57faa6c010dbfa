#pragma once

#include "playtest/player.h"

#include <initializer_list>

namespace qv::bench {

inline constexpr int squadSize = 19;

PlayOptions playIn(const std::string& dataDir);
// Lines of a playtest script.
void run(Player& player, std::initializer_list<std::string_view> lines);
// Gives a booted game every content, full grids, and a squad (full by default) of every gun type at the top
// fire rate.
void makeLateGame(Player& player, int squad = squadSize);

} // namespace qv::bench
