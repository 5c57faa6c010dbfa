#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qv {

class Files;

// Replaces a save file so that a cut at any instant leaves the previous save or the new one.
class SaveWriter {
public:
    static constexpr const char* previousSuffix = ".old";
    static constexpr const char* temporarySuffix = ".tmp";

    struct Snapshot {
        std::uint64_t number;
        std::string bytes;
        std::string path;
    };

    explicit SaveWriter(std::shared_ptr<Files> files) : files_(std::move(files)) {}
    ~SaveWriter() { wait(); }

    Snapshot snapshot(std::string bytes, std::string path);
    // From any thread. Skips a snapshot that is older than the one already written.
    void write(const Snapshot& snapshot);
    // A failure is logged.
    void writeInBackground(Snapshot snapshot);
    void wait() { workers_.clear(); }
    // The last write that ended failed, from any thread.
    bool lastWriteFailed() const { return lastWriteFailed_; }
    // The numbers of the last snapshot taken, and of the latest one that reached the disk.
    std::uint64_t snapshotsTaken() const { return snapshotCount_; }
    std::uint64_t lastWritten() const { return lastSucceeded_; }

private:
    void replace(const std::string& path, const std::string& bytes);

    std::shared_ptr<Files> files_;
    std::atomic<std::uint64_t> snapshotCount_ = 0;
    std::atomic<bool> lastWriteFailed_ = false;
    std::atomic<std::uint64_t> lastSucceeded_ = 0;
    std::mutex writing_;
    std::map<std::string, std::uint64_t> lastWritten_;
    // Destroying one joins its thread.
    std::vector<std::future<void>> workers_;
};

} // namespace qv
