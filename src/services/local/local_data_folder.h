#pragma once

#include "services/data_folder.h"

#include <functional>
#include <memory>

namespace qv {

// "quarvell" in the user's XDG data folder.
std::string defaultDataDir();
// Runs before each single step on the disk ("write", "move" …, with the name it touches), and may fail it by
// throwing.
using FileWatch = std::function<void(std::string_view operation, const std::string& name)>;

// Creates the folder when it is missing.
std::shared_ptr<DataFolder> makeLocalDataFolder(const std::string& path, FileWatch watch = {});

} // namespace qv
