#pragma once

#include "services/stored_settings.h"

#include <memory>

namespace qv {

class DataFolder;

// Kept in "settings.json". A damaged file is logged and set aside; a failed write is logged.
std::shared_ptr<StoredSettings> makeFileSettings(DataFolder& folder);

} // namespace qv
