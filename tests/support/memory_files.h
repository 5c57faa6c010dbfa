/*
 * Keeps files in memory in two views: the live folder that callers see, and the lasting one that a
 * power cut is sure to leave. Changes of names wait in a list until the folder is synced, while
 * each file carries its own mark for synced bytes. From these, afterPowerCut() builds the folders
 * that a test can start again from.
 */
#pragma once

#include "base/files.h"
#include "base/log.h"

#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace qv {

// A data folder in memory that knows what has been synced, so that a test can fail it or cut its power.
class MemoryFiles final : public Files {
public:
    // What becomes of the bytes of a file that was not synced.
    enum class Unsynced { Kept, Lost, Halved, Garbled };

    // Runs before every operation, and fails it by throwing.
    std::function<void(std::string_view operation, const std::string& name)> beforeOperation;

    bool exists(const std::string& name) override {
        const auto lock = begin("exists", name);
        return live_.contains(name);
    }

    std::optional<std::string> read(const std::string& name) override {
        const auto lock = begin("read", name);
        return live_.contains(name) ? std::optional(live_[name]->bytes) : std::nullopt;
    }

    void write(const std::string& name, std::string_view bytes) override {
        const auto lock = begin("write", name);
        // Only a new name is a folder change. An overwrite goes into the File that the lasting
        // folder may share, so the old bytes are gone at once, and the new ones are at risk until
        // sync().
        if (!live_.contains(name)) change({"", name, std::make_shared<File>()});
        *live_[name] = {std::string(bytes), false};
    }

    void sync(const std::string& name) override {
        const auto lock = begin("sync", name);
        // Secures the bytes but not the name: a new file can still be missing after a power cut
        // until syncFolderOf().
        fileAt(name)->synced = true;
    }

    void move(const std::string& from, const std::string& to) override {
        const auto lock = begin("move", from);
        change({from, to, fileAt(from)});
    }

    void remove(const std::string& name) override {
        const auto lock = begin("remove", name);
        if (live_.contains(name)) change({name, "", live_[name]});
    }

    void syncFolderOf(const std::string& name) override {
        const auto lock = begin("syncFolderOf", name);
        // The whole store counts as one folder, whichever name is given. Unsynced bytes stay
        // unsynced.
        lasting_ = live_;
        pending_.clear();
    }

    std::map<std::string, std::string> contents() const {
        std::map<std::string, std::string> all;
        for (const auto& [name, file] : live_) all[name] = file->bytes;
        return all;
    }

    static std::shared_ptr<MemoryFiles> holding(const std::map<std::string, std::string>& contents) {
        auto files = std::make_shared<MemoryFiles>();
        for (const auto& [name, bytes] : contents) files->live_[name] = std::make_shared<File>(bytes, true);
        files->lasting_ = files->live_;
        return files;
    }

    // Every folder that a power cut at this instant could leave behind.
    std::vector<std::shared_ptr<MemoryFiles>> afterPowerCut() const {
        std::vector<std::shared_ptr<MemoryFiles>> outcomes;
        // Each bit of `survivors` stands for one pending change, so any subset may have reached
        // the disk: 5 keeps changes 0 and 2. Three pending changes give 8 subsets, and with four
        // fates 32 outcomes.
        for (unsigned survivors = 0; survivors < 1u << pending_.size(); ++survivors) {
            Folder folder = lasting_;
            for (std::size_t i = 0; i < pending_.size(); ++i)
                if (survivors >> i & 1) pending_[i].applyTo(folder);
            for (Unsynced fate : {Unsynced::Kept, Unsynced::Lost, Unsynced::Halved, Unsynced::Garbled}) {
                std::map<std::string, std::string> left;
                for (const auto& [name, file] : folder) left[name] = file->bytesAfter(fate);
                // holding() copies the bytes into new files marked as synced, so an outcome shares
                // nothing with this folder or the other outcomes.
                outcomes.push_back(holding(left));
            }
        }
        return outcomes;
    }

private:
    struct File {
        std::string bytes;
        bool synced = false;

        std::string bytesAfter(Unsynced fate) const {
            if (synced || fate == Unsynced::Kept) return bytes;
            if (fate == Unsynced::Lost) return "";
            if (fate == Unsynced::Halved) return bytes.substr(0, bytes.size() / 2);
            // A digit inside an amount changes: the worst damage is the kind that still parses.
            std::string garbled = bytes;
            // "150000" becomes "190000", as the digit before the zeros changes. "0000" at the very
            // start becomes "9000", and bytes without four zeros stay as they are.
            if (const auto zeros = garbled.find("0000"); zeros != garbled.npos)
                garbled[zeros - (zeros > 0)] = '9';
            return garbled;
        }
    };
    using Folder = std::map<std::string, std::shared_ptr<File>>;

    // An empty `from` creates a file and an empty `to` removes one; with both set it is a move.
    struct FolderChange {
        std::string from, to;
        std::shared_ptr<File> file;

        void applyTo(Folder& folder) const {
            // An earlier change may not have survived, so `from` can be absent or hold another
            // file, which then stays. If a file's creation is lost but its move survives, it still
            // appears under the new name.
            if (folder.contains(from) && folder[from] == file) folder.erase(from);
            if (!to.empty()) folder[to] = file;
        }
    };

    std::unique_lock<std::mutex> begin(std::string_view operation, const std::string& name) {
        // Runs before the lock and before anything is touched, so an operation failed by the hook
        // leaves the folder as it was.
        if (beforeOperation) beforeOperation(operation, name);
        return std::unique_lock(mutex_);
    }

    std::shared_ptr<File> fileAt(const std::string& name) {
        // Without this check, looking up a missing name would insert an empty pointer into the
        // live folder.
        if (!live_.contains(name)) fail("{} does not exist", name);
        return live_[name];
    }

    void change(const FolderChange& change) {
        change.applyTo(live_);
        pending_.push_back(change);
    }

    std::mutex mutex_;
    Folder live_, lasting_;
    std::vector<FolderChange> pending_;
};

} // namespace qv
