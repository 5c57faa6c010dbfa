/*
 * Presses about at random for a given time. The command makes a monkey and has it act again and
 * again, while a subscription to the player's ticks counts down the frames that the actions use
 * up. The choices follow from the seed and the starting frame, so a run that begins alike picks
 * alike.
 */
#include "engine/host/application.h"
#include "playtest/command.h"

#include <random>

namespace qv {
namespace {

// Has a generator of its own, so that its choices do not shift the game's rolls.
class Monkey {
public:
    // Adding the frame count lets a second monkey in the same launch choose differently from the
    // first.
    explicit Monkey(Player& player)
        : player_(player), random_(player.options().seed + static_cast<std::uint64_t>(Time::frameCount())) {}

    void act() {
        // One roll from 0 to 99 decides, each limit ending a share: 55 in 100 are taps, 13 holds,
        // 20 drags, 7 back presses, 2 absences and 3 waits. A roll of 60 is a hold.
        const unsigned roll = pick(100);
        if (roll < 55) return tapAButton();
        if (roll < 68) return player_.holdAt(anywhere(), pick(4) == 0 ? 1 : 0);
        if (roll < 88) return dragAbout();
        if (roll < 95) return player_.back();
        // Half of the absences are short, below 10, and the others may last up to 3999.
        if (roll < 97) return player_.away(pick(2) == 0 ? pick(10) : pick(4000));
        player_.wait(pick(5));
    }

private:
    // The count must not be zero, as it is the divisor.
    unsigned pick(size_t count) { return static_cast<unsigned>(random_() % count); }

    Vec2 anywhere() {
        // Drawn in two steps, x before y, because the order of calls among a constructor's
        // arguments is not fixed and the run would not be repeatable.
        const unsigned x = pick(1000), y = pick(1000);
        return Screen::rect().at(Vec2(x, y) / 1000.f);
    }

    void dragAbout() {
        const Vec2 from = anywhere(), to = anywhere();
        // Half of the drags are shorter: the second point then serves as an offset, scaled to 0.3.
        player_.dragAt(from, pick(2) == 0 ? to : from + to * 0.3f);
    }

    void tapAButton() {
        const std::vector<Node*> buttons = player_.buttons();
        if (buttons.empty()) return player_.wait(0.5);
        player_.holdAt(*Player::touchPoint(*buttons[pick(buttons.size())]), 0);
    }

    Player& player_;
    std::mt19937_64 random_;
};

const Command monkey("monkey S", "random taps, drags, back presses and pauses",
                     [](Player& player, const Arguments& arguments) {
                         Monkey monkey(player);
                         // Declared before the subscription, which refers to it and so must end
                         // first. Time is checked only between actions, so the last one may run
                         // over.
                         std::int64_t framesLeft =
                             saturate<std::int64_t>(arguments.seconds(0) / Player::frameSeconds);
                         const Subscription counting = player.ticked.subscribe([&] { --framesLeft; });
                         while (framesLeft > 0) {
                             monkey.act();
                             // Sooner or later it confirms the exit popup; the run is to go on all the same.
                             Application::cancelQuit();
                         }
                     });

} // namespace
} // namespace qv
