#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace qv::bench {

// One of the programs beside this one, running until this is destroyed.
class Program {
public:
    explicit Program(const std::string& name, std::vector<std::string> arguments = {});
    Program(const Program&) = delete;
    ~Program();

    // Gives the seconds from its start until it wrote that to standard error. Throws Error if it never does.
    double awaitLog(std::string_view text);
    // The share of one core that it uses over the next `seconds`.
    double load(double seconds) const;
    double peakMegabytes() const;
    // Runs xdotool's commands, in which %1 is its window.
    void drive(std::string_view commands) const;

private:
    double startedAt_;
    pid_t pid_ = 0;
    int logPipe_ = -1;
    std::string log_;
};

} // namespace qv::bench
