#pragma once

#include "playtest/player.h"

#include <fstream>
#include <map>

namespace qv {

// Writes what happens in the game, one "seconds<TAB>event<TAB>value" a line, as scripts/pace reads it.
// Rounds are numbered from 0, five to a stage.
class Timeline {
public:
    Timeline(Player& player, const std::string& file);

    // Writes an event of the script's own, such as the start of a session.
    void mark(std::string_view event, int value);

private:
    void countGems();
    void observe();
    void observeCollections();
    void note(std::string_view event, int value);
    void noteChange(std::string_view event, int value);

    Player& player_;
    std::ofstream file_;
    double start_;
    std::map<std::string, int, std::less<>> last_;
    bool houseFalling_ = false;
    int gems_, gemsEarned_ = 0, gemsSpent_ = 0;
    Subscription observing_;
};

} // namespace qv
