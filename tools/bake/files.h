#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qv::bake {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path);

// Tells whether the inputs of a result have changed.
class Fingerprint {
public:
    Fingerprint& add(std::string_view bytes);
    std::string text() const;

private:
    std::uint64_t value_ = 0;
};

struct Source {
    fs::path path;
    // Under the source folder: "ui/popup/popup_gun.xml".
    fs::path relative;

    std::string name() const { return "assets/" + relative.generic_string(); }
};

// Sorted; hidden files and editors' backups are left out.
std::vector<Source> listSources(const fs::path& folder);

// A folder that the bake owns: whatever a run neither writes nor keeps is swept away at its end.
class OutputFolder {
public:
    explicit OutputFolder(fs::path root);

    // Whether the file is there; if so, it stays.
    bool keep(const std::string& file);
    std::string read(const std::string& file) const { return readFile(root_ / file); }
    // Leaves an identical file untouched, and never leaves half a file.
    void write(const std::string& file, std::string_view bytes);
    void copy(const std::string& file, const fs::path& source);
    void sweep() const;

private:
    fs::path root_;
    std::set<std::string> kept_;
};

// Runs job(0) to job(count - 1) on every core, then throws the first error, if any.
void inParallel(std::size_t count, const std::function<void(std::size_t)>& job);

} // namespace qv::bake
