/*
 * Holds the one installed set of services for the whole program.
 */
#include "services/services.h"

#include "base/log.h"
#include "services/main_queue.h"

namespace qv {
namespace {

std::unique_ptr<Services> installed;

} // namespace

void Services::pump(double realSeconds) {
    queue->pump(realSeconds);
}

Services& services() {
    if (!installed) fail("the services are not installed");
    return *installed;
}

bool hasServices() {
    return installed != nullptr;
}

void installServices(std::unique_ptr<Services> next) {
    // The pointer changes before the old set is destroyed, so its destructors already see the new
    // one.
    installed = std::move(next);
}

} // namespace qv
