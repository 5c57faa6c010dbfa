/*
 * Switches analytics collection on once and forwards events only after that has worked.
 */
#include "game/online/firebase_manager.h"

#include "game/online/guarded_send.h"
#include "services/analytics.h"
#include "services/services.h"

namespace qv {

void FirebaseManager::OnDependenciesReady() {
    if (IsReady) return;
    // IsReady stays false when enabling fails, so a later call tries again.
    IsReady = guarded("[Firebase] analytics init failed", [] { services().analytics->enableCollection(); });
    if (IsReady) logInfo("[Firebase] analytics ready");
}

void FirebaseManager::report(const std::string& event, const AnalyticsParameters& parameters) {
    if (IsReady) guardedSend("Firebase", event, [&] { services().analytics->logEvent(event, parameters); });
}

} // namespace qv
