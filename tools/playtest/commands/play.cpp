/*
 * Lets the attentive player play in several manners, and reports what came of it. The tally and
 * the timeline are kept in globals because they go on across later commands: one command starts
 * them, ticks or marks add to them, and others print or write. Without a tally, progress falls
 * back on the wallet's own counter.
 */
#include "game/battle/stage_progress.h"
#include "game/economy/currency_system.h"
#include "game/economy/upgrade_system.h"
#include "playtest/attentive/attentive_player.h"
#include "playtest/attentive/timeline.h"
#include "playtest/command.h"

namespace qv {
namespace {

// This lasts until the end of the launch.
std::optional<Timeline> timeline;
// Also tells whether a tally was ever started, which decides the figure that progress prints.
Subscription tallying;
Vexnum tally;

// Counts what the wallet earns from now on. A rebirth empties the wallet's own counter, time away adds to it.
void startTally(Player& player, const Arguments&) {
    tally = 0;
    // The lambda keeps the last reading in itself, starting from the present one, so money earned
    // earlier is not counted.
    tallying = player.ticked.subscribe([last = CurrencySystem::Money_Accum()]() mutable {
        const Vexnum now = CurrencySystem::Money_Accum();
        // A smaller reading means that the counter was emptied, so all it holds is new: from 500
        // to 530 adds 30, but from 500 to 20 adds 20. Taking the plain difference would subtract
        // 480.
        tally += now >= last ? now - last : now;
        last = now;
    });
}

void printProgress(Player&, const Arguments&) {
    // Either the sum across rebirths or, before the first tally, just what was earned since the
    // last rebirth.
    const Vexnum& earned = tallying ? tally : CurrencySystem::Money_Accum();
    fmt::print("{}-{}, Power {}, {} earned\n", StageProgress::Stage_Now() + 1, StageProgress::Level_Now() + 1,
               UpgradeSystem::Lv_return(Upgrade_type::Power), earned.Vexnum_change());
}

const Command commands[] = {
    {"play S", "an attentive player plays for S seconds, and watches no ads",
     [](Player& player, const Arguments& arguments) { AttentivePlayer(player).play(arguments.seconds(0)); }},
    {"play-ads S", "the same, but watching every ad that pays",
     [](Player& player, const Arguments& arguments) {
         // The same play as above, with only the option for ads changed.
         AttentivePlayer(player, {.watchesAds = true}).play(arguments.seconds(0));
     }},
    {"climb S", "the same, but buying only the three upgrades, as time away does",
     [](Player& player, const Arguments& arguments) {
         // The limit on purchases is given to the play call and not to the player's options.
         AttentivePlayer(player).play(arguments.seconds(0), AttentivePlayer::Care::UpgradesOnly);
     }},
    {"progress", "print the round, the Power level and the money earned since the tally or the last rebirth",
     printProgress},
    {"tally", "from now on, count the money earned, across rebirths and time away", startTally},
    {"earned", "print the money counted since the tally as a plain number",
     [](Player&, const Arguments&) { fmt::print("{:.4g}\n", static_cast<double>(tally)); }},
    {"timeline FILE...", "from now on, record rounds, purchases and unlocks",
     [](Player& player, const Arguments& arguments) {
         // Ends a timeline that is already running before the new one is made. The file name is
         // the whole rest of the line, so it may contain spaces.
         timeline.emplace(player, std::string(arguments.rest()));
     }},
    {"mark EVENT VALUE", "write that event to the timeline, such as the start of a session",
     [](Player&, const Arguments& arguments) {
         if (!timeline) fail("no timeline is being recorded");
         timeline->mark(arguments.word(0), arguments.integer(1));
     }},
};

} // namespace
} // namespace qv
