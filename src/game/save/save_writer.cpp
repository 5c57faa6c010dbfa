#include "game/save/save_writer.h"

#include "base/files.h"
#include "base/log.h"

namespace qv {

SaveWriter::Snapshot SaveWriter::snapshot(std::string bytes, std::string path) {
    return {++snapshotCount_, std::move(bytes), std::move(path)};
}

void SaveWriter::write(const Snapshot& snapshot) {
    const std::lock_guard lock(writing_);
    std::uint64_t& last = lastWritten_[snapshot.path];
    if (snapshot.number < last) return;
    try {
        replace(snapshot.path, snapshot.bytes);
    } catch (...) {
        lastWriteFailed_ = true;
        throw;
    }
    lastWriteFailed_ = false;
    last = snapshot.number;
    if (snapshot.number > lastSucceeded_) lastSucceeded_ = snapshot.number;
}

void SaveWriter::writeInBackground(Snapshot snapshot) {
    std::erase_if(workers_, [](const std::future<void>& worker) {
        return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    workers_.push_back(std::async(std::launch::async, [this, snapshot = std::move(snapshot)] {
        // The player hears of it from the game, which watches lastWriteFailed.
        try {
            write(snapshot);
        } catch (const std::exception& error) {
            logWarning("The background save failed: {}", error.what());
        }
    }));
}

void SaveWriter::replace(const std::string& path, const std::string& bytes) {
    // The loader trusts a ".tmp" that has no save beside it, and garbled bytes can pass for a save. So
    // while there is no save, unsynced bytes go by a name that it never reads.
    const bool hasPrevious = files_->exists(path);
    const std::string temporary = path + (hasPrevious ? temporarySuffix : ".new");
    files_->write(temporary, bytes);
    files_->sync(temporary);
    if (hasPrevious) files_->move(path, path + previousSuffix);
    files_->move(temporary, path);
    files_->syncFolderOf(path);
}

} // namespace qv
