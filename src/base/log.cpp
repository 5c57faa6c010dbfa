/*
 * Sends messages to one replaceable sink, or to stderr when none is set, and counts the errors.
 */
#include "base/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace qv {
namespace {

// Recursive, so that a sink may itself log on the same thread.
std::recursive_mutex logMutex;
LogSink currentSink;
std::atomic<int> errorCount = 0;

} // namespace

void writeLog(LogLevel level, std::string_view message) {
    std::scoped_lock lock(logMutex);
    if (level == LogLevel::Error) ++errorCount;
    // Runs under the lock, so setLogSink on another thread waits for it.
    if (currentSink) return currentSink(level, message);
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

LogSink setLogSink(LogSink sink) {
    std::scoped_lock lock(logMutex);
    return std::exchange(currentSink, std::move(sink));
}

int loggedErrorCount() {
    return errorCount;
}

} // namespace qv
