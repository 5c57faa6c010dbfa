/*
 * Puts the missions and the season pass into a chosen state. Experience goes through the mission
 * system, while the daily counts and claimed rewards are written straight into the saved data.
 * After such direct writes the change event has to be raised by hand, or its listeners would not
 * hear of them.
 */
#include "game/boot/game_root.h"
#include "game/progress/mission_system.h"
#include "game/save/mission_data_model.h"
#include "game/save/user_data_system.h"
#include "playtest/command.h"

namespace qv {
namespace {

const Command passExp("pass-exp N", "adds season pass experience, as the developer panel does",
                      [](Player&, const Arguments& args) {
                          GameRoot::Instance().missionSystem().Exp_Get(args.integer(0));
                      });

const Command missionCounts("mission-counts B R RB M",
                            "sets today's counts of boulders, rounds won, rebirths and Mine runs",
                            [](Player&, const Arguments& args) {
                                // A reference, so the writes reach the saved data and not a copy.
                                auto& data = UserDataSystem::Get<MissionDataModel>();
                                data.TreeCountValue = args.integer(0);
                                data.StageClearValue = args.integer(1);
                                data.RebirthValue = args.integer(2);
                                data.PlayMineValue = args.integer(3);
                                // Raised once after all four counts, so no listener sees a
                                // half-changed set.
                                MissionSystem::OnMissionChanged().raise();
                            });

const Command passClaims("pass-claims N", "marks the first N slots of the free track claimed",
                         [](Player&, const Arguments& args) {
                             auto& claimed = UserDataSystem::Get<MissionDataModel>().NormalRewardGet;
                             // Keeps the index within the reward slots: -3 marks none, and a
                             // number too large marks them all.
                             const int count = std::clamp(args.integer(0), 0, MissionSystem::RewardSlotCount);
                             // Slots are only ever marked here: after "pass-claims 5",
                             // "pass-claims 2" still leaves five claimed.
                             for (int lv = 0; lv < count; ++lv) claimed[lv] = true;
                             MissionSystem::OnMissionChanged().raise();
                         });

} // namespace
} // namespace qv
