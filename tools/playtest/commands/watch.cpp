/*
 * Adds a command that keeps checking the game while the rest of the script plays, and one that
 * prints the memory in use. The checks hang on the player's ticked event, so they run after each
 * simulated frame, whichever command is playing it.
 */
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "playtest/command.h"

#include <fstream>

#include <unistd.h>

namespace qv {
namespace {

constexpr double longestRoundSeconds = 300, longestBreakSeconds = 60;

// Lasts until the end of the launch.
Subscription watching;

void checkBalances() {
    if (CurrencySystem::Money().sign() < 0 || CurrencySystem::Ruby().sign() < 0 ||
        CurrencySystem::Dia() < 0 || CurrencySystem::PetCoin() < 0)
        fail("a balance is negative");
}

void watch(Player& player, const Arguments&) {
    watching =
        player.ticked.subscribe([inRound = Gamemanager::is_gaming, since = Time::unscaledTime()]() mutable {
            checkBalances();
            // exchange stores the present state and gives back that of the frame before, so the
            // time restarts only when a round begins or ends.
            if (std::exchange(inRound, Gamemanager::is_gaming) != Gamemanager::is_gaming)
                since = Time::unscaledTime();
            const double lasted = Time::unscaledTime() - since;
            if (inRound && lasted > longestRoundSeconds)
                fail("a round has not ended in {} s", longestRoundSeconds);
            if (!inRound && lasted > longestBreakSeconds)
                fail("no round has begun in {} s", longestBreakSeconds);
        });
}

void printMemory(Player&, const Arguments&) {
    long totalPages = 0, residentPages = 0;
    // The first two numbers of statm are the total and the resident size, both in pages.
    if (!(std::ifstream("/proc/self/statm") >> totalPages >> residentPages))
        fail("cannot read the memory use");
    // 25600 pages of 4096 bytes print as 102400.
    fmt::print("memory\t{}\n", residentPages * sysconf(_SC_PAGESIZE) / 1024);
}

const Command commands[] = {
    {"watch", "from now on, fail on a negative balance and on a round that never ends or begins", watch},
    {"memory", "print the resident memory in kB", printMemory},
};

} // namespace
} // namespace qv
