#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace qv {

// Sends the log to a file in the data folder, so that a player's terminal stays quiet. The last run's log is
// kept beside it. With `echo` every line also goes to standard error; without a file, errors still do.
class LogFile {
public:
    LogFile(const std::string& folder, bool echo);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    const std::string& path() const { return path_; }
    bool isOpen() const { return file_ != nullptr; }

private:
    std::string path_;
    std::FILE* file_ = nullptr;
};

} // namespace qv
