#pragma once

#include "measure.h"

#include <memory>

class b2World;

namespace qv::bench {

// The floor for the game's physics: Box2D alone, stepping a copy of the game's world through the same
// steps the game took, with the same boulders killed and dropped before each.
class BareWorld {
public:
    BareWorld();
    ~BareWorld();

    // Records what each of the game's next `count` steps starts from: the first, the whole world; each
    // later one, the bodies that it no longer has, those that it has anew, and every body's velocity as the
    // game set it. The game's frames then run until `recorded()`.
    void record(int count);
    bool recorded() const;
    // Steps a copy through the recording, holding each body's velocity as the game did, and forgets it.
    // Call it between stretches of the work that is measured, so that both see the same machine.
    void timeSteps();
    double stepSeconds() const { return steps_.median(); }

private:
    struct Recording;

    std::unique_ptr<Recording> recording_;
    Samples steps_;
};

// Counts Box2D's own steps inside the game's frames, and times them.
class GameSteps {
public:
    GameSteps();
    GameSteps(const GameSteps&) = delete;
    ~GameSteps();

    // Where each step's time goes, while set.
    Samples* timing = nullptr;
    int count() const { return count_; }

private:
    int count_ = 0;
    double startedAt_ = 0;
};

} // namespace qv::bench
