/*
 * Keeps named files under one root folder through plain POSIX calls. DiskFiles turns each name
 * into a path with pathOf and works there, mostly through a short-lived OpenFile that owns one
 * descriptor and closes it when it goes. Failed system calls become Error through failTo. setAside
 * and writeDurably use only the Files interface and depend on the order of their steps.
 */
#include "base/files.h"

#include "base/log.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

namespace fs = std::filesystem;

// The default argument reads errno at the call, so call this right after the failed system call,
// before anything else can change errno.
[[noreturn]] void failTo(std::string_view action, const fs::path& path, int code = errno) {
    fail("Cannot {} {}: {}", action, path.string(), std::generic_category().message(code));
}

// The standard streams can neither sync nor say why they failed.
class OpenFile {
public:
    OpenFile(fs::path path, int flags)
        : path_(std::move(path)), descriptor_(::open(path_.c_str(), flags | O_CLOEXEC, 0600)) {
        // A constructor that throws runs no destructor, so a negative descriptor is never closed.
        if (descriptor_ < 0) failTo("open", path_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { ::close(descriptor_); }

    // A pipe or a device could block or never end, and a huge file could exhaust the memory.
    std::string readAll() {
        // Asks the open descriptor and not the path, so the file checked is the file read.
        struct stat status {};
        if (::fstat(descriptor_, &status) != 0) failTo("read", path_);
        if (!S_ISREG(status.st_mode)) fail("Cannot read {}: it is not a regular file", path_.string());
        std::string bytes;
        char block[16384];
        // Zero means the end; -1 counts as true and enters the loop, where an interrupted read is
        // tried again.
        while (const ssize_t count = ::read(descriptor_, block, sizeof block)) {
            if (count > 0)
                bytes.append(block, count);
            else if (errno != EINTR)
                failTo("read", path_);
            if (bytes.size() > Files::largestFile)
                fail("Cannot read {}: it is larger than {} bytes", path_.string(), Files::largestFile);
        }
        return bytes;
    }

    void writeAll(std::string_view bytes) {
        while (!bytes.empty()) {
            // One call may take only part of the bytes; the rest goes round again.
            const ssize_t count = ::write(descriptor_, bytes.data(), bytes.size());
            if (count >= 0)
                bytes.remove_prefix(count);
            else if (errno != EINTR)
                failTo("write", path_);
        }
    }

    void sync() {
        // EINVAL: this file system has nothing to sync.
        if (::fsync(descriptor_) != 0 && errno != EINVAL) failTo("sync", path_);
    }

private:
    // Must stay declared before descriptor_: members are initialized in this order, and open reads
    // path_.
    fs::path path_;
    int descriptor_;
};

class DiskFiles final : public Files {
public:
    explicit DiskFiles(fs::path root) : root_(std::move(root)) {}

    bool exists(const std::string& name) override {
        const fs::path path = pathOf(name);
        if (::access(path.c_str(), F_OK) == 0) return true;
        if (errno != ENOENT) failTo("find", path);
        return false;
    }

    std::optional<std::string> read(const std::string& name) override {
        if (!exists(name)) return std::nullopt;
        // Not blocking, or opening a named pipe would wait for a writer.
        return OpenFile(pathOf(name), O_RDONLY | O_NONBLOCK).readAll();
    }

    void write(const std::string& name, std::string_view bytes) override {
        const fs::path path = pathOf(name);
        std::error_code error;
        fs::create_directories(path.parent_path(), error);
        if (error) failTo("create", path.parent_path(), error.value());
        // O_TRUNC drops the old contents before the first new byte arrives, which is why
        // writeDurably writes under another name first.
        OpenFile(path, O_WRONLY | O_CREAT | O_TRUNC).writeAll(bytes);
    }

    void sync(const std::string& name) override { OpenFile(pathOf(name), O_WRONLY).sync(); }

    void move(const std::string& from, const std::string& to) override {
        const fs::path source = pathOf(from), target = pathOf(to);
        if (::rename(source.c_str(), target.c_str()) != 0) failTo("move", source);
    }

    void remove(const std::string& name) override {
        const fs::path path = pathOf(name);
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) failTo("remove", path);
    }

    void syncFolderOf(const std::string& name) override {
        OpenFile(pathOf(name).parent_path(), O_RDONLY | O_DIRECTORY).sync();
    }

private:
    fs::path pathOf(const std::string& name) const {
        const fs::path relative(name);
        // An absolute name would replace root_ in the join below. Whole components are compared,
        // so "a/..b" passes, while "a/../b" is refused although it ends inside.
        if (name.empty() || relative.is_absolute() || std::count(relative.begin(), relative.end(), "..") > 0)
            fail("\"{}\" is not a name inside the data folder", name);
        return root_ / relative;
    }

    fs::path root_;
};

} // namespace

std::unique_ptr<Files> openDataFolder(std::string path) {
    return std::make_unique<DiskFiles>(fs::absolute(path));
}

std::string setAside(Files& files, const std::string& name) {
    std::string aside = name + ".damaged";
    for (int number = 2; files.exists(aside); ++number) aside = fmt::format("{}.damaged{}", name, number);
    files.move(name, aside);
    files.syncFolderOf(aside);
    return aside;
}

void writeDurably(Files& files, const std::string& name, std::string_view bytes) {
    const std::string temporary = name + ".tmp";
    files.write(temporary, bytes);
    // The bytes must be on the disk before the rename, or a power cut could leave the final name
    // on unfinished contents. Syncing the folder afterwards makes the rename itself last.
    files.sync(temporary);
    files.move(temporary, name);
    files.syncFolderOf(name);
}

} // namespace qv
