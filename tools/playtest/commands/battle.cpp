/*
 * Commands that move, restart and print the battle. "stage" and "variant" first write the shared
 * settings and only then have the battle manager reload its map, so the restarted round is built
 * from the new values. "battle" reads the same manager and the living cats without changing them.
 * Stages and levels are stored from 0 but typed and printed from 1.
 */
#include "game/battle/boulder.h"
#include "game/battle/boulder_kills.h"
#include "game/battle/boulder_manager.h"
#include "game/boot/gamemanager.h"
#include "game/squad/unit.h"
#include "game/squad/unit_manager.h"
#include "playtest/command.h"

namespace qv {
namespace {

// Needs the battle manager to exist, as the instance is not checked here.
Boulder_manager& battle() {
    return *Boulder_manager::instance;
}

const Command
    stage("stage STAGE LEVEL", "restart at that round, counted from 1; it becomes the best if higher",
          [](Player&, const Arguments& arguments) {
              const int stage = arguments.integer(0), level = arguments.integer(1);
              // The tests run from left to right, so the level table is not asked about stage -1
              // when 0 is typed.
              if (stage < 1 || level < 1 || level > BoulderWaveTable::LevelCountOf(stage - 1))
                  fail("there is no round {}-{}", stage, level);
              StageProgress::setStage_Now(stage - 1);
              StageProgress::setLevel_Now(level - 1);
              // Comes after the two setters, so that the current value is that of the chosen
              // round. The maximum keeps a higher record when the jump goes back.
              StageProgress::setStage_Value_Max(
                  std::max(StageProgress::Stage_Value_Max(), StageProgress::currentStageValue()));
              StageProgress::setRebirth_Stage_Value_Max(StageProgress::Rebirth_Stage_Value_Reached());
              Boulder_manager::Contents_Lock_Reload();
              battle().Reload_Map();
          });

const Command variant("variant A|B", "restart the round with splitting boulders (A) or avalanches (B)",
                      [](Player&, const Arguments& arguments) {
                          const std::string_view name = arguments.word(0);
                          if (name != "A" && name != "B") fail("the variant is A or B");
                          // Every other word was refused above, so anything but A means B here.
                          StageBalance::SplitEnabled = name == "A";
                          battle().Reload_Map();
                      });

const Command state("battle",
                    "print the round, and each boulder and cat with its place along and across the road",
                    [](Player&, const Arguments&) {
                        const Boulder_manager& round = battle();
                        fmt::print("{:.1f} s\tstage {}-{}\t{}\t{} of {} kills left\n", Time::time(),
                                   round.Stage_Now() + 1, round.Level_Now() + 1,
                                   Gamemanager::is_gaming ? "playing" : "between rounds",
                                   round.kills().StageCount_Now, round.kills().StageCount_Max);
                        for (int i = 0; i < round.AliveCount(); ++i) {
                            const Boulder* boulder = round.AliveAt(i);
                            // An index below the alive count can still give no boulder.
                            if (!boulder) continue;
                            // Places are measured from the base, for boulders and cats alike, so
                            // their numbers can be compared. Along is negated because it counts
                            // against the roll: with a roll direction of (0, -1), a boulder 5
                            // above the base is at along 5.0, and the number falls as it rolls.
                            const Vec2 place = boulder->position() - round.BasePos();
                            fmt::print("\ttier {}\talong {:.1f}\tacross {:.1f}\thealth {}\n", boulder->Tier,
                                       -dot(place, round.RollDir()), dot(place, round.DepthDir()),
                                       boulder->enemy->Health_Now.Vexnum_change());
                        }
                        // Without a squad the command still succeeds, having printed the round and
                        // its boulders.
                        if (!Unit_manager::instance) return;
                        fmt::print("\tfront line at {:.1f}\n", Unit_manager::instance->Squad.FrontProgress);
                        for (const Unit* unit : Unit::Alive) {
                            const Vec2 place = unit->position() - round.BasePos();
                            fmt::print("\tcat {}\talong {:.1f}\tacross {:.1f}\n", unit->IdleIndex,
                                       -dot(place, round.RollDir()), dot(place, round.DepthDir()));
                        }
                    });

} // namespace
} // namespace qv
