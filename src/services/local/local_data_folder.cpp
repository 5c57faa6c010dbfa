/*
 * Serves named files from one folder on disk. Reads, moves and removals go straight to a Files
 * object opened on that folder, and whole-file writes pass through writeDurably on the same
 * object, while size and later appends build a checked path and reach the disk themselves. When
 * the caller supplies a watch, the Files object is wrapped so that the watch hears of a step
 * before it is carried out.
 */
#include "services/local/local_data_folder.h"

#include "base/files.h"
#include "base/log.h"
#include "base/parse.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qv {
namespace {

namespace fs = std::filesystem;

// Lets a test see each single step on the disk, and fail it or end the process there.
class WatchedFiles final : public Files {
public:
    WatchedFiles(std::unique_ptr<Files> files, FileWatch watch)
        : files_(std::move(files)), watch_(std::move(watch)) {}

    // In each of these methods the watch runs first, so when it throws, the step below it is not
    // reached.
    bool exists(const std::string& name) override {
        watch_("exists", name);
        return files_->exists(name);
    }
    std::optional<std::string> read(const std::string& name) override {
        watch_("read", name);
        return files_->read(name);
    }
    void write(const std::string& name, std::string_view bytes) override {
        watch_("write", name);
        files_->write(name, bytes);
    }
    void sync(const std::string& name) override {
        watch_("sync", name);
        files_->sync(name);
    }
    void move(const std::string& from, const std::string& to) override {
        // The watch is told the source name only.
        watch_("move", from);
        files_->move(from, to);
    }
    void remove(const std::string& name) override {
        watch_("remove", name);
        files_->remove(name);
    }
    void syncFolderOf(const std::string& name) override {
        watch_("syncFolderOf", name);
        files_->syncFolderOf(name);
    }

private:
    std::unique_ptr<Files> files_;
    FileWatch watch_;
};

class LocalDataFolder : public DataFolder {
public:
    LocalDataFolder(std::string path, FileWatch watch)
        : path_(std::move(path)), files_(openDataFolder(path_)) {
        // The wrapper takes over the opened Files, so writeDurably and the users of raw() pass
        // through the watch too. An empty watch leaves the plain object in place.
        if (watch) files_ = std::make_unique<WatchedFiles>(std::move(files_), std::move(watch));
        std::error_code error;
        // A folder that already exists is no error here. The error_code overload lets a real
        // failure end in the message below instead of a filesystem exception.
        fs::create_directories(path_, error);
        if (error) fail("cannot create {}: {}", path_, error.message());
    }

    const std::string& path() const override { return path_; }
    Files& raw() override { return *files_; }

    std::string pathOf(std::string_view name) const override {
        // Looks at each piece between slashes: "cloud/a.json" passes, while "../a" and "a//b" are
        // refused. An absolute path begins with an empty piece, so it is refused as well.
        for (std::string_view piece : split(name, '/'))
            if (piece.empty() || piece == ".." || piece.find('\0') != std::string_view::npos)
                fail("'{}' is not a name inside the data folder", name);
        return path_ + '/' + std::string(name);
    }

    std::optional<std::string> read(std::string_view name) const override {
        return files_->read(std::string(name));
    }

    std::uint64_t size(std::string_view name) const override {
        std::error_code error;
        const auto length = fs::file_size(pathOf(name), error);
        // A missing file counts as empty, but a name that pathOf refuses still fails.
        return error ? 0 : length;
    }

    void write(std::string_view name, std::string_view bytes) override {
        writeDurably(*files_, std::string(name), bytes);
    }

    void append(std::string_view name, std::string_view bytes) override {
        if (!files_->exists(std::string(name))) return files_->write(std::string(name), bytes);
        std::ofstream file(pathOf(name), std::ios::binary | std::ios::app);
        // Without the flush the bytes could still sit in the stream's buffer, and a full disk
        // would go unnoticed when the stream closes.
        if (!(file << bytes).flush()) fail("cannot append to {}", pathOf(name));
    }

    void move(std::string_view from, std::string_view to) override {
        files_->move(std::string(from), std::string(to));
    }

    void remove(std::string_view name) override { files_->remove(std::string(name)); }

private:
    // Declared before files_, because members are initialised in that order and files_ is opened
    // from this path.
    std::string path_;
    std::unique_ptr<Files> files_;
};

} // namespace

std::string defaultDataDir() {
    // A variable that is set but empty counts as unset. With only HOME=/home/u the folder is
    // /home/u/.local/share/quarvell.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/quarvell";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/quarvell";
    fail("no data folder: neither XDG_DATA_HOME nor HOME is set");
}

std::shared_ptr<DataFolder> makeLocalDataFolder(const std::string& path, FileWatch watch) {
    return std::make_shared<LocalDataFolder>(path, std::move(watch));
}

} // namespace qv
