#include "services/local/local_data_folder.h"

#include "base/log.h"
#include "base/parse.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace qv {
namespace {

namespace fs = std::filesystem;

void check(const std::error_code& error, std::string_view action, const std::string& path) {
    if (error) fail("cannot {} {}: {}", action, path, error.message());
}

void makeFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    check(error, "create", folder);
}

void put(const std::string& path, std::string_view bytes, std::ios::openmode mode) {
    makeFolder(fs::path(path).parent_path());
    std::ofstream file(path, std::ios::binary | mode);
    file << bytes;
    file.close();
    if (!file) fail("cannot write {}", path);
}

class LocalDataFolder : public DataFolder {
public:
    explicit LocalDataFolder(std::string path) : path_(std::move(path)) { makeFolder(path_); }

    const std::string& path() const override { return path_; }

    std::string pathOf(std::string_view name) const override {
        for (std::string_view piece : split(name, '/'))
            if (piece.empty() || piece == ".." || piece.find('\0') != std::string_view::npos)
                fail("'{}' is not a name inside the data folder", name);
        return path_ + '/' + std::string(name);
    }

    std::optional<std::string> read(std::string_view name) const override {
        const std::string path = pathOf(name);
        std::error_code error;
        const auto length = fs::file_size(path, error);
        if (error == std::errc::no_such_file_or_directory) return std::nullopt;
        check(error, "read", path);

        std::string bytes(length, '\0');
        if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::ssize(bytes)))
            fail("cannot read {}", path);
        return bytes;
    }

    std::uint64_t size(std::string_view name) const override {
        std::error_code error;
        const auto length = fs::file_size(pathOf(name), error);
        return error ? 0 : length;
    }

    void write(std::string_view name, std::string_view bytes) override {
        const std::string temporary = std::string(name) + ".part";
        put(pathOf(temporary), bytes, std::ios::trunc);
        move(temporary, name);
    }

    void append(std::string_view name, std::string_view bytes) override {
        put(pathOf(name), bytes, std::ios::app);
    }

    void move(std::string_view from, std::string_view to) override {
        std::error_code error;
        fs::rename(pathOf(from), pathOf(to), error);
        check(error, "move", pathOf(from));
    }

    void remove(std::string_view name) override {
        std::error_code error;
        fs::remove(pathOf(name), error);
        check(error, "remove", pathOf(name));
    }

private:
    std::string path_;
};

} // namespace

std::string defaultDataDir() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/quarvell";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/quarvell";
    fail("no data folder: neither XDG_DATA_HOME nor HOME is set");
}

std::shared_ptr<DataFolder> makeLocalDataFolder(const std::string& path) {
    return std::make_shared<LocalDataFolder>(path);
}

} // namespace qv
