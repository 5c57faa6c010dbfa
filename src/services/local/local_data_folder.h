#pragma once

#include "services/data_folder.h"

#include <memory>

namespace qv {

// "quarvell" in the user's XDG data folder.
std::string defaultDataDir();
// Creates the folder when it is missing.
std::shared_ptr<DataFolder> makeLocalDataFolder(const std::string& path);

} // namespace qv
