/*
 * Times work, prints each result as a table row against its budget, and remembers in anyMissed
 * whether one was missed. inChild runs work in a forked process, whose rows go to the same output.
 * Its exit status carries a failure or a miss back, since what the child writes to memory is lost
 * to the parent.
 */
#include "measure.h"

#include "base/log.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

#include <sys/wait.h>
#include <unistd.h>

namespace qv::bench {
namespace {

constexpr int missStatus = 2;
constexpr char columns[] = "{:<38}{:>18}{:>12}{:>11}{:>13}  {}\n";

bool anyMissed = false;

// A failure outranks a miss, and an error that was only logged counts as a failure too.
int statusAfter(const std::function<void()>& work) {
    const int errorsBefore = loggedErrorCount();
    if (!guarded("benchmarks", work) || loggedErrorCount() > errorsBefore) return 1;
    return anyMissed ? missStatus : 0;
}

} // namespace

double cpuSeconds(clockid_t clock) {
    timespec now{};
    if (clock_gettime(clock, &now) != 0) fail("cannot read a clock");
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double cpuSecondsOf(const std::function<void()>& work) {
    const double start = cpuSeconds();
    work();
    return cpuSeconds() - start;
}

double wallSeconds() {
    return cpuSeconds(CLOCK_MONOTONIC);
}

double Samples::mean() const {
    return std::accumulate(values_.begin(), values_.end(), 0.0) / static_cast<double>(values_.size());
}

double Samples::percentile(double share) const {
    std::vector<double> sorted = values_;
    std::ranges::sort(sorted);
    // Rounds to the nearest rank: of 11 samples, a share of 0.5 gives 5.5, cut to index 5, the
    // middle one, and a share of 1 gives index 10, the largest. Needs at least one sample.
    return sorted.at(static_cast<size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5));
}

std::string duration(double seconds) {
    if (seconds < 1e-6) return fmt::format("{:.1f} ns", seconds * 1e9);
    if (seconds < 1) return fmt::format("{:.3g} ms", seconds * 1e3);
    return fmt::format("{:.1f} s", seconds);
}

void printHeading() {
    fmt::print(columns, "Measure", "Measured", "Floor", "Result", "Budget", "");
    // Empties the buffer before a fork, or the child would inherit the text and print it a second
    // time on exit.
    std::fflush(stdout);
}

void report(const Row& row) {
    if (row.comparison) {
        fmt::print(columns, row.name, row.measured, row.floor, fmt::format("{:.3g}{}", row.result, row.unit),
                   "", "");
        std::fflush(stdout);
        return;
    }
    const bool met = row.atLeast ? row.result >= row.budget : row.result <= row.budget;
    anyMissed |= !met;
    fmt::print(columns, row.name, row.measured, row.floor, fmt::format("{:.3g}{}", row.result, row.unit),
               fmt::format("{} {}{}", row.atLeast ? ">=" : "<=", row.budget, row.unit), met ? "ok" : "MISS");
    std::fflush(stdout);
}

void reportRatio(std::string name, double seconds, double floorSeconds, double budget) {
    report({std::move(name), duration(seconds), duration(floorSeconds), seconds / floorSeconds, budget, "x"});
}

void reportComparison(std::string name, double seconds, double floorSeconds) {
    report({std::move(name), duration(seconds), duration(floorSeconds), seconds / floorSeconds, 0, "x", false,
            true});
}

bool missed() {
    return anyMissed;
}

void inChild(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child < 0) fail("cannot start a process");
    // std::exit does not unwind the stack, so the caller's ScratchFolder stays in place for the
    // parent, which alone removes it.
    if (child == 0) std::exit(statusAfter(work));
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != missStatus))
        fail("the game failed");
    anyMissed |= status != 0;
}

ScratchFolder::ScratchFolder() : path_(std::filesystem::temp_directory_path() / "quarvell-bench-XXXXXX") {
    // mkdtemp writes the real name over the six X's in path_.
    if (!mkdtemp(path_.data())) fail("cannot make {}", path_);
}

ScratchFolder::~ScratchFolder() {
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace qv::bench
