/*
 * Plays a script of commands against the game and exits with 0 when each line succeeded. The
 * options are parsed first, then the script is cut into launches at its relaunch lines. The
 * launches run one after another with the same data directory, and the closing time of one gives
 * the starting time of the next. Errors travel as exceptions up to main, which prints them and
 * exits with 1.
 */
#include "playtest/command.h"

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>

#include <fstream>
#include <iostream>

#include <sys/wait.h>
#include <unistd.h>

namespace qv {
namespace {

// The lines of one launch, up to a "relaunch [S]" line or the end of the script.
struct Launch {
    // The script's own number of lines[0], counted from 1, for error messages.
    int firstLine = 1;
    std::vector<std::string> lines;
    // How long the game stays closed after this launch; unused for the last one.
    double secondsClosed = 0;
};

std::vector<Launch> readScript(std::istream& input) {
    std::vector<Launch> launches(1);
    int number = 0;
    for (std::string line; ++number, std::getline(input, line);) {
        const Arguments words(line);
        if (words.count() == 0 || words.word(0) != "relaunch") {
            launches.back().lines.push_back(line);
            continue;
        }
        // A missing S counts as 0, so the optional is empty only for a word that is not a number.
        const auto seconds = words.count() > 1 ? parseDouble(words.word(1)) : 0;
        if (!seconds) fail("line {}: usage: relaunch [S]", number);
        launches.back().secondsClosed = *seconds;
        launches.push_back({number + 1});
    }
    // getline stops in the same way at the end and on a read error; bad() tells them apart.
    if (input.bad()) fail("cannot read the script");
    return launches;
}

// Gives the time at which the game was closed.
DateTime play(const Launch& launch, const PlayOptions& options) {
    // Set before each step, so that the handler below can say where an error arose.
    std::string place = "during the boot";
    const auto checkLog = [] {
        if (loggedErrorCount() > 0) fail("an error was logged");
    };
    try {
        // The inner block destroys the player before the last checkLog, so errors logged while the
        // game shuts down count too. The time is read inside it because the clock belongs to the
        // player.
        DateTime closedAt;
        {
            Player player(options);
            player.boot();
            checkLog();
            for (size_t i = 0; i < launch.lines.size(); ++i) {
                place = fmt::format("line {} ({})", launch.firstLine + i, launch.lines[i]);
                Command::run(player, launch.lines[i]);
                checkLog();
            }
            place = "while closing";
            closedAt = player.clock().utcNow();
        }
        checkLog();
        return closedAt;
    } catch (const std::exception& error) {
        fail("{}: {}", place, error.what());
    }
}

// The game keeps its state in statics, so every launch but the last is a process of its own.
DateTime playInChild(const Launch& launch, const PlayOptions& options) {
    int channel[2];
    const pid_t child = pipe(channel) == 0 ? fork() : -1;
    if (child < 0) fail("cannot start a process");
    DateTime closedAt;
    if (child == 0) {
        // If this throws, the error goes up to main in the child, which prints it and exits with 1
        // without writing to the pipe.
        closedAt = play(launch, options);
        std::exit(write(channel[1], &closedAt, sizeof closedAt) == sizeof closedAt ? 0 : 1);
    }
    // While the parent held this end open, read would wait forever for a child that ended without
    // an answer.
    close(channel[1]);
    const bool answered = read(channel[0], &closedAt, sizeof closedAt) == sizeof closedAt;
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Both are checked because a child can send its time and still fail on its way out.
    if (!answered || status != 0) fail("the launch that begins at line {} failed", launch.firstLine);
    return closedAt;
}

Vec2 parseSize(std::string_view text) {
    const auto sides = split(text, 'x');
    const int width = parseInt(sides.front()).value_or(0), height = parseInt(sides.back()).value_or(0);
    // A side that is not a number has become 0 and fails the minimum. The count matters as well:
    // "540" has one part, which is both front and back and would pass as 540x540.
    if (sides.size() != 2 || std::min(width, height) < 16 || std::max(width, height) > 8192)
        fail("--size: '{}' is not a size such as 540x960", text);
    return {width, height};
}

int run(int argc, char** argv) {
    PlayOptions options;
    std::string script, now = options.now.toIso(), size = "540x960";
    const std::map<std::string, Platform> platforms{
        {"android", Platform::Android}, {"ios", Platform::Ios}, {"other", Platform::Other}};

    CLI::App arguments("Plays Quarvell from a script, with no display and on a simulated clock.", "playtest");
    arguments.add_option("--data-dir", options.device.dataDir, "Where saves live")->required();
    arguments.add_option("--seed", options.seed, "Seed of the random generator");
    arguments.add_option("--now", now, "The time at launch")->capture_default_str();
    arguments.add_option("--size", size, "The screen in pixels")->capture_default_str();
    arguments.add_option("--lang", options.device.language, "The device's language")
        ->check(CLI::IsMember({"en", "ko", "ja"}));
    arguments.add_option("--platform", options.device.platform, "The kind of device")
        ->transform(CLI::CheckedTransformer(platforms).description("{android,ios,other}"));
    arguments.add_flag("--guide", options.guide,
                       "Play the guide of a new player, which is otherwise marked done");
    arguments.add_option("script", script, "A file of commands, or - for standard input")->required();
    arguments.footer(fmt::format("Commands:\n{}  {:<28}{}", Command::help(), "relaunch [S]",
                                 "close the game, and start it again S seconds later"));
    // The macro returns from run by itself after --help or a bad argument.
    CLI11_PARSE(arguments, argc, argv);

    const auto start = DateTime::parseIso(now);
    if (!start) fail("--now: '{}' is not a time such as 2026-01-05T09:00:00Z", now);
    options.now = *start;
    options.size = parseSize(size);
    std::ifstream file;
    if (script != "-") file.open(script);
    // A stream that was never opened is in a good state, so "-" passes this test.
    if (!file) fail("cannot read {}", script);

    const std::vector<Launch> launches = readScript(script == "-" ? std::cin : file);
    for (size_t i = 0; i + 1 < launches.size(); ++i) {
        // A launch closed at 09:10:00 and followed by "relaunch 3600" makes the next one start at
        // 10:10:00.
        options.now = playInChild(launches[i], options).addSeconds(launches[i].secondsClosed);
        // Each launch gets a seed of its own: with --seed 5 the third one plays with 7.
        ++options.seed;
    }
    play(launches.back(), options);
    return 0;
}

} // namespace
} // namespace qv

int main(int argc, char** argv) {
    try {
        return qv::run(argc, argv);
    } catch (const std::exception& error) {
        fmt::print(stderr, "playtest: {}\n", error.what());
        return 1;
    }
}
