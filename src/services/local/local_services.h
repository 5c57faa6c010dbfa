#pragma once

#include "base/date.h"
#include "services/device.h"
#include "services/services.h"

#include <functional>

namespace qv {

// The defaults suit a test: nothing reaches the network, the keyring or the desktop.
struct LocalOptions {
    // Empty for the user's own data folder.
    std::string dataDir;
    std::string appVersion = "0.0.0";
    // "ko", "ja_JP" or "pt-BR"; empty for the desktop's locale.
    std::string language;
    Platform platform = Platform::Other;
    // 0 for this machine's.
    int memoryMb = 0;
    int apiLevel = 33;
    // 0: the screen does not say.
    float dpi = 0;
    std::string deviceId = "local-device";
    // Reported on Android only; 0 for none.
    DateTime firstInstallTime;
    // Off: HTTP reaches loopback only, and links are logged but not opened.
    bool network = false;
    // Off: secrets last for the run.
    bool keyring = false;
    // The local store's prices, as JSON; with none it sells nothing.
    std::string storeCatalogue;
    // The wall clock of the providers that keep dates; empty for the system's.
    std::function<DateTime()> utcNow;
    // The host's random seed. With the wall clock it keeps the local store's transaction ids apart from
    // those of any earlier ledger of the same player.
    std::uint64_t seed = 0;
    // Null for sheets that are kept but not drawn.
    std::shared_ptr<Sheets> sheets;
    // A test's view of each single step on the data folder's disk: it may fail one by throwing.
    std::function<void(std::string_view operation, const std::string& name)> beforeFileOperation;
};

// Throws Error when the data folder cannot be made.
std::unique_ptr<Services> makeLocalServices(const LocalOptions& options);

} // namespace qv
