#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The data folder. Names are relative to it and may hold '/', but cannot leave it. Every operation throws
// Error when it fails, and may be called from any thread. Contents are raw bytes.
class Files {
public:
    // Far beyond anything the game writes.
    static constexpr std::size_t largestFile = 16 << 20;

    virtual ~Files() = default;

    virtual bool exists(const std::string& name) = 0;
    // Empty when there is no such file. Throws Error for anything but a regular file of at most largestFile.
    virtual std::optional<std::string> read(const std::string& name) = 0;
    // Creates missing folders. A power cut may lose or garble the bytes until sync returns.
    virtual void write(const std::string& name, std::string_view bytes) = 0;
    virtual void sync(const std::string& name) = 0;
    // Replaces `to` in one step.
    virtual void move(const std::string& from, const std::string& to) = 0;
    // A missing file is no error.
    virtual void remove(const std::string& name) = 0;
    // Makes lasting the creations, moves and removals in the folder that holds `name`.
    virtual void syncFolderOf(const std::string& name) = 0;
};

std::unique_ptr<Files> openDataFolder(std::string path);

// Goes through a temporary name: whenever the power is cut, the file is whole, either old or new.
void writeDurably(Files& files, const std::string& name, std::string_view bytes);

// Renames a file that cannot be used to the first free one of name.damaged, name.damaged2 …, so that no
// earlier one is overwritten, and returns that name.
std::string setAside(Files& files, const std::string& name);

} // namespace qv
