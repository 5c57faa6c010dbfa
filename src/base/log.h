#pragma once

#include <fmt/core.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qv {

enum class LogLevel { Info, Warning, Error };
using LogSink = std::function<void(LogLevel, std::string_view)>;

// Safe to call from any thread.
void writeLog(LogLevel level, std::string_view message);
// Returns the sink it replaces. The default sink writes to standard error.
LogSink setLogSink(LogSink sink);
int loggedErrorCount();

template <class... Args>
void logInfo(fmt::format_string<Args...> format, Args&&... args) {
    writeLog(LogLevel::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void logWarning(fmt::format_string<Args...> format, Args&&... args) {
    writeLog(LogLevel::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void logError(fmt::format_string<Args...> format, Args&&... args) {
    writeLog(LogLevel::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class... Args>
[[noreturn]] void fail(fmt::format_string<Args...> format, Args&&... args) {
    throw Error(fmt::vformat(format, fmt::make_format_args(args...)));
}

// A boundary: what `action` throws is logged as an error and the caller goes on.
template <class Action>
bool guarded(std::string_view what, Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        logError("{}: {}", what, error.what());
        return false;
    }
}

} // namespace qv
