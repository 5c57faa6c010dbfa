/*
 * Moves the last run's log aside, opens an empty one and installs the sink that the rest of the
 * program logs through. For each message the sink picks the file, standard error, both or neither,
 * from the level, the echo flag and whether the file could be opened.
 */
#include "app/log_file.h"

#include "base/log.h"

#include <filesystem>
#include <system_error>

namespace qv {
namespace {

std::string_view prefixOf(LogLevel level) {
    return level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
}

void writeLine(std::FILE* to, LogLevel level, std::string_view message) {
    const std::string_view prefix = prefixOf(level);
    std::fprintf(to, "%.*s%.*s\n", static_cast<int>(prefix.size()), prefix.data(),
                 static_cast<int>(message.size()), message.data());
}

} // namespace

LogFile::LogFile(const std::string& folder, bool echo) : path_(folder + "/quarvell.log") {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::filesystem::rename(path_, folder + "/quarvell.old.log", ignored);
    file_ = std::fopen(path_.c_str(), "w");
    setLogSink([file = file_, echo](LogLevel level, std::string_view message) {
        if (file) {
            writeLine(file, level, message);
            // A crash should not take the last lines with it.
            if (level != LogLevel::Info) std::fflush(file);
        }
        if (echo || (!file && level == LogLevel::Error)) writeLine(stderr, level, message);
    });
}

LogFile::~LogFile() {
    // The sink holds its own copy of the file pointer, so it must be removed first, or a later
    // message would write to a closed file.
    setLogSink({});
    if (file_) std::fclose(file_);
}

} // namespace qv
