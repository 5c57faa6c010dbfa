#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <time.h>

namespace qv::bench {

// Of every thread of a process; this one by default.
double cpuSeconds(clockid_t clock = CLOCK_PROCESS_CPUTIME_ID);
double cpuSecondsOf(const std::function<void()>& work);
double wallSeconds();

class Samples {
public:
    void add(double value) { values_.push_back(value); }
    double mean() const;
    double percentile(double share) const;
    double median() const { return percentile(0.5); }

private:
    std::vector<double> values_;
};

// "12.3 ms", in the unit that suits.
std::string duration(double seconds);

// One line of the table.
struct Row {
    std::string name, measured, floor;
    // What the budget limits, and what follows both numbers: "x", " MB".
    double result = 0, budget = 0;
    std::string_view unit;
    bool atLeast = false;
    // Shown beside the others, with no budget.
    bool comparison = false;
};

void printHeading();
// Prints the row and remembers a miss.
void report(const Row& row);
// A time as a multiple of its floor.
void reportRatio(std::string name, double seconds, double floorSeconds, double budget);
void reportComparison(std::string name, double seconds, double floorSeconds);
bool missed();

// The game keeps its state in statics, so each launch is a process of its own. What it misses is missed
// here too. Throws Error when it fails, or logs an error.
void inChild(const std::function<void()>& work);

// An empty folder that is removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace qv::bench
