#pragma once

#include "playtest/attentive/errands.h"
#include "playtest/player.h"

namespace qv {

// Plays as someone who keeps an eye on the game and never pays, by real taps and drags; it watches ads only
// if its habits say so. It does what the guide shows first. It reads the game's state to decide, and looks at
// the screen only to act.
class AttentivePlayer {
public:
    // With a lost round, this long without a step forward is a wall.
    static constexpr double patienceSeconds = 150;

    enum class Care { Everything, UpgradesOnly };

    explicit AttentivePlayer(Player& player, Habits habits = {});

    // What it is in the middle of when the time is up, it finishes.
    void play(double seconds, Care care = Care::Everything);

private:
    bool leaveChallenge();
    bool closePopup();
    void buyUpgrades();
    void run(const Errand& errand);
    bool perform(const Move& move);
    bool enter(std::string_view lobbyButton);
    void leave();
    void watchAd();

    // A side run that is open, played to its end and left.
    struct SideMode;
    void runSideModes();
    void runSideMode(SideMode& mode);

    void watchProgress();
    bool isAtWall() const;
    void rebirth();
    void spendRubies();

    Player& player_;
    Habits habits_;
    Subscription watching_;
    int reached_ = -1;
    double reachedAt_ = 0;
    bool beaten_ = false;
};

} // namespace qv
