#pragma once

#include "services/secret_store.h"

#include <memory>

namespace qv {

class MainQueue;

// Secrets are held in memory for the run and, when `useKeyring` is set and a keyring answers, kept there
// too. The keyring is first touched, on a thread of its own, by the first call that needs it.
std::shared_ptr<SecretStore> makeKeyringSecrets(MainQueue& queue, bool useKeyring);

} // namespace qv
