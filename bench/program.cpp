/*
 * Starts a program with its standard error on a pipe and watches it from outside: its log through
 * the pipe, its CPU time through its process clock, its memory through /proc, its window through
 * xdotool. The destructor kills it and only then waits for it, so the pid stays its own until the
 * end.
 */
#include "program.h"

#include "base/log.h"
#include "engine/host/window.h"
#include "measure.h"

#include <fstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv::bench {
namespace {

constexpr int patienceMilliseconds = 60'000;

} // namespace

Program::Program(const std::string& name, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), programFolder() + name);
    std::vector<char*> words;
    // These point into the strings, so the program's path had to be inserted first.
    for (std::string& argument : arguments) words.push_back(argument.data());
    words.push_back(nullptr);

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) fail("cannot make a pipe");
    logPipe_ = ends[0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    startedAt_ = wallSeconds();
    const int error = posix_spawn(&pid_, words[0], &actions, nullptr, words.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this end still open here, the pipe would never report its end after the program died.
    close(ends[1]);
    if (error != 0) fail("cannot start {}", arguments[0]);
}

Program::~Program() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(logPipe_);
}

double Program::awaitLog(std::string_view text) {
    // Searches the whole log, so text split between two reads is found. The minute limits each
    // silence, and running out counts as the end.
    while (log_.find(text) == std::string::npos) {
        char bytes[4096];
        pollfd waiting{logPipe_, POLLIN};
        const ssize_t count =
            poll(&waiting, 1, patienceMilliseconds) > 0 ? read(logPipe_, bytes, sizeof bytes) : 0;
        if (count <= 0) fail("no \"{}\" in this log:\n{}", text, log_);
        log_.append(bytes, count);
    }
    return wallSeconds() - startedAt_;
}

double Program::load(double seconds) const {
    clockid_t clock;
    if (clock_getcpuclockid(pid_, &clock) != 0) fail("the program has ended");
    const double cpuBefore = cpuSeconds(clock), wallBefore = wallSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    // 1.5 s of CPU time in 5 s gives 0.3; several busy threads can pass 1.
    return (cpuSeconds(clock) - cpuBefore) / (wallSeconds() - wallBefore);
}

double Program::peakMegabytes() const {
    std::ifstream status(fmt::format("/proc/{}/status", pid_));
    double kilobytes = 0;
    // The figure is in units of 1024 bytes: 100000 gives 102.4. An ended program has no such line,
    // so the loop runs out.
    for (std::string word; status >> word;)
        if (word == "VmHWM:" && status >> kilobytes) return kilobytes * 1024 / 1e6;
    fail("the program has ended");
}

void Program::drive(std::string_view commands) const {
    if (std::system(
            fmt::format("xdotool search --onlyvisible --all --pid {} --name . {}", pid_, commands).c_str()) !=
        0)
        fail("xdotool failed at: {}", commands);
}

} // namespace qv::bench
