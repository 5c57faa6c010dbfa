/*
 * Brings a booted game to the heavy state that the benchmarks measure, by feeding playtest lines
 * to a Player and writing one upgrade level straight into its data.
 */
#include "late_game.h"

#include "game/save/progression_data_model.h"
#include "game/save/user_data_system.h"
#include "game/squad/unit_manager.h"
#include "playtest/command.h"

namespace qv::bench {
namespace {

constexpr int speedUpgrade = 1, topSpeedLevel = 400;

} // namespace

PlayOptions playIn(const std::string& dataDir) {
    PlayOptions options;
    options.device.dataDir = dataDir;
    return options;
}

void run(Player& player, std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) Command::run(player, line);
}

void makeLateGame(Player& player, int squad) {
    run(player, {"lobby", "stage 60 1", "gems 50000"});
    Command::run(player, fmt::format("squad {}", squad));
    run(player, {"guns 64 63 62 61 60 59 58 54 49 44 39 34 29 24 19 14 9 4 0 1 7 12 18 23",
                 "stock pets 0 0 1 2 3 4 5 6 7 8 9", "stock equipped 9 3 5",
                 "stock fish 0 1 2 3 4 5 6 7 8 9 10 11 12"});
    // The pointer from find is used as it comes, so the model must exist: boot the player before
    // calling this. The level goes in past the commands, ahead of the reload.
    UserDataSystem::find<ProgressionDataModel>()->UpgradeLv[speedUpgrade] = topSpeedLevel;
    Unit_manager::Balance_Reload();
    run(player, {"wait 20", "lobby"});
}

} // namespace qv::bench
