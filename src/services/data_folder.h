#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class Files;

// The application's persistent folder. A name may hold subfolders ("cloud/a.json"); one that would leave
// the folder throws Error, as does any failure of the disk.
class DataFolder {
public:
    virtual ~DataFolder() = default;

    virtual const std::string& path() const = 0;
    virtual std::string pathOf(std::string_view name) const = 0;
    // The single steps, for the save file, which orders its own writes and syncs.
    virtual Files& raw() = 0;

    // Nothing when the file does not exist.
    virtual std::optional<std::string> read(std::string_view name) const = 0;
    // 0 when the file does not exist.
    virtual std::uint64_t size(std::string_view name) const = 0;
    // Replaces the file whole or not at all.
    virtual void write(std::string_view name, std::string_view bytes) = 0;
    virtual void append(std::string_view name, std::string_view bytes) = 0;
    virtual void move(std::string_view from, std::string_view to) = 0;
    virtual void remove(std::string_view name) = 0;
};

} // namespace qv
