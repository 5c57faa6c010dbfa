/*
 * Runs the benchmarks named on the command line, or the whole table when there are none, and sums
 * them up in the exit status. Names are checked before anything runs, so a typo ends the program
 * at once. A benchmark that fails does not keep the later ones from running.
 */
#include "base/log.h"
#include "benchmarks.h"
#include "measure.h"

#include <algorithm>

namespace {

using namespace qv::bench;

struct Benchmark {
    std::string_view name;
    void (*run)();
};

constexpr Benchmark benchmarks[] = {
    {"battle", battleFrames}, {"scaling", battleScaling}, {"screens", screenDrawCalls},
    {"launch", launchTime},   {"window", windowCosts},    {"vexnum", vexnumArithmetic},
    {"offline", fastForward}, {"play", simulatedPlay},    {"footprint", footprint},
};

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> chosen(argv + 1, argv + argc);
    for (std::string_view name : chosen) {
        if (std::ranges::count(benchmarks, name, &Benchmark::name) > 0) continue;
        fmt::print(stderr, "benchmarks: '{}' is not one of:", name);
        for (const Benchmark& benchmark : benchmarks) fmt::print(stderr, " {}", benchmark.name);
        fmt::print(stderr, "\n");
        return 1;
    }

    // The game's warnings (a leaderboard with no one signed in, say) are expected here; its errors are not.
    qv::setLogSink([](qv::LogLevel level, std::string_view message) {
        if (level == qv::LogLevel::Error) fmt::print(stderr, "{}\n", message);
    });
    printHeading();
    bool failed = false;
    // Goes by the table, not the arguments: "play battle play" runs battle, then play once.
    for (const Benchmark& benchmark : benchmarks)
        if (chosen.empty() || std::ranges::count(chosen, benchmark.name) > 0)
            failed |= !qv::guarded(benchmark.name, benchmark.run);
    // A missed budget fails the run just as an error does.
    return failed || missed() ? 1 : 0;
}
