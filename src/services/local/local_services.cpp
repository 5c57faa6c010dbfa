/*
 * Builds the full set of local providers in one pass and hands it over as a Services object. The
 * order of the assignments matters: most makers receive the half-filled object and use what was
 * set above them. The queue and the faults come first, then the data folder and the device, then
 * the providers that rest on these.
 */
#include "services/local/local_services.h"

#include "services/local/curl_http.h"
#include "services/local/file_settings.h"
#include "services/local/keyring_secrets.h"
#include "services/local/local_ad_optimization.h"
#include "services/local/local_ads.h"
#include "services/local/local_backend.h"
#include "services/local/local_data_folder.h"
#include "services/local/local_device.h"
#include "services/local/local_document_store.h"
#include "services/local/local_leaderboard.h"
#include "services/local/local_remote_config.h"
#include "services/local/local_reporting.h"
#include "services/local/local_sign_in.h"
#include "services/local/local_store.h"
#include "services/local/memory_sheets.h"
#include "services/main_queue.h"
#include "services/service_faults.h"

#include <chrono>

namespace qv {
namespace {

// The double keeps the fraction of a second, which whole seconds would lose.
DateTime systemUtcNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::fromUnixSeconds(std::chrono::duration<double>(sinceEpoch).count());
}

} // namespace

std::unique_ptr<Services> makeLocalServices(const LocalOptions& options) {
    auto made = std::make_unique<Services>();
    made->queue = std::make_shared<MainQueue>();
    made->faults = std::make_shared<ServiceFaults>(*made->queue);
    // Sheets given by the caller are shared with it, so a test can press the buttons of the sheets
    // it passed in.
    made->sheets = options.sheets ? options.sheets : std::make_shared<MemorySheets>();
    made->files = makeLocalDataFolder(options.dataDir.empty() ? defaultDataDir() : options.dataDir,
                                      options.beforeFileOperation);
    made->device = std::make_shared<LocalDevice>(options);
    made->settings = makeFileSettings(*made->files);
    made->secrets = makeKeyringSecrets(*made->queue, options.keyring);
    // Needs the device, whose platform decides whether there is an Apple sign-in.
    addLocalSignIn(*made);
    made->documents = makeLocalDocumentStore(*made);
    made->http = makeCurlHttp(*made->queue, *made->faults, options.network);
    made->ads = makeLocalAdNetwork(*made);
    made->adConfig = makeLocalAdOptimization(*made);
    made->attribution = makeLocalAttribution(*made);
    made->analytics = makeLocalAnalytics(*made);
    made->social = makeLocalSocialSdk(*made);
    made->backend = std::make_shared<LocalBackend>(*made->faults);
    made->leaderboard = std::make_shared<LocalLeaderboard>(*made);
    const auto utcNow = options.utcNow ? options.utcNow : systemUtcNow;
    // The clock is read once here, for the transaction ids, while the remote config gets the
    // function and can ask again. The store reads its ledger and the device's language and region
    // while being built, so files and device must be set by now.
    made->store = makeLocalStore(*made, options.storeCatalogue,
                                 {static_cast<std::uint64_t>(utcNow().ticks), options.seed});
    made->remoteConfig = makeLocalRemoteConfig(*made, utcNow);
    return made;
}

} // namespace qv
