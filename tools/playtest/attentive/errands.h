#pragma once

#include <string>
#include <vector>

namespace qv {

// A tap, or a drag when it has a destination.
struct Gesture {
    std::string target;
    std::string destination = {};
};

// What to do next in one of the lobby's popups; empty when there is nothing.
using Move = std::vector<Gesture>;

// A popup worth visiting. The move is decided from the game's state alone, so asking for it is cheap.
struct Errand {
    const char* lobbyButton;
    Move (*nextMove)();
};

// The daily check, the guns, the fish, the pets and the skins.
const std::vector<Errand>& errands();

} // namespace qv
