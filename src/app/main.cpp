/*
 * Reads the command line, settles the data folder, then builds the log, window, clock and game in
 * that order and hands control to the window. A standard exception on the way becomes one line on
 * standard error and exit status 1.
 */
#include "app/game_app.h"
#include "app/log_file.h"
#include "engine/audio/audio.h"
#include "engine/host/clocks.h"
#include "services/local/local_data_folder.h"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>

#include <random>

int main(int argc, char** argv) {
    using namespace qv;
    LocalOptions options{.network = true, .keyring = true};

    CLI::App arguments("Quarvell: cats guard their house against rolling boulders.", "quarvell");
    arguments.set_version_flag("--version", fmt::format("Quarvell {}", appVersion()));
    arguments
        .add_option("--data-dir", options.dataDir, "Where saves live (default: $XDG_DATA_HOME/quarvell)")
        ->type_name("DIR")
        ->check([](const std::string& dir) { return dir.empty() ? "it must not be empty" : ""; });
    bool verbose = false;
    arguments.add_flag("-v,--verbose", verbose,
                       "Print the log here too; it is always kept in the data folder");
    arguments.failure_message([](const CLI::App*, const CLI::Error& error) {
        return fmt::format("quarvell: {} (see --help)\n", error.what());
    });
    CLI11_PARSE(arguments, argc, argv);

    try {
        if (options.dataDir.empty()) options.dataDir = defaultDataDir();
        // Declared before the window and the game, so it is destroyed after them and they can
        // still log while they are torn down.
        const LogFile log(options.dataDir, verbose);
        Window window("Quarvell");
        const SystemClock clock;
        GameApp game(options, clock, std::random_device()());
        Audio::open();
        game.launch();
        window.run(game);
    } catch (const std::exception& error) {
        // Unwinding has already destroyed the log here, so the message is printed directly.
        fmt::print(stderr, "quarvell: {}\n", error.what());
        return 1;
    }
}
