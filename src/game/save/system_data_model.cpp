/*
 * Passes a password to and from the SecretStore, with loading answered through a callback.
 */
#include "game/save/system_data_model.h"

#include "services/secret_store.h"

namespace qv {
namespace {

// Loading and storing share this name; changing it would put a password already stored out of
// reach.
constexpr const char* passwordEntry = "legacy_leaderboard_password";

} // namespace

void SystemDataModel::PlayfabPassword(SecretStore& secrets, std::function<void(SavedText)> onLoaded) {
    secrets.load(passwordEntry, std::move(onLoaded));
}

void SystemDataModel::setPlayfabPassword(SecretStore& secrets, const std::string& password) {
    secrets.store(passwordEntry, password, [](bool durable) {
        if (!durable) logWarning("There is no keyring: the legacy password is kept for this run only");
    });
}

} // namespace qv
