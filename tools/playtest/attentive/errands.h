#pragma once

#include <string>
#include <vector>

namespace qv {

// A tap, or a drag when it has a destination. A tap that starts an ad is followed by watching it through.
struct Gesture {
    std::string target;
    std::string destination = {};
    bool startsAd = false;
};

// What to do next in one of the lobby's popups; empty when there is nothing.
using Move = std::vector<Gesture>;

// What the player does beside what everyone does.
struct Habits {
    bool watchesAds = false;
};

// A popup worth visiting. The move is decided from the game's state alone, so asking for it is cheap.
struct Errand {
    const char* lobbyButton;
    Move (*nextMove)(const Habits&);
};

// The daily check, the missions and the pass, the buffs, the guns, the fish, the pets and the skins.
const std::vector<Errand>& errands();

} // namespace qv
