/*
 * Writes the scripts that take and answer consume, creating a call's entry on first use.
 */
#include "services/service_faults.h"

namespace qv {

void ServiceFaults::next(const std::string& call, Fault fault) {
    scripts_[call].next.push_back(fault);
}

void ServiceFaults::always(const std::string& call, Fault fault) {
    scripts_[call].always = fault;
}

void ServiceFaults::delay(const std::string& call, double seconds) {
    scripts_[call].delay = seconds;
}

int ServiceFaults::callCount(const std::string& call) const {
    // Uses find because operator[] would insert an entry, which a const method can't do.
    const auto found = scripts_.find(call);
    return found == scripts_.end() ? 0 : found->second.calls;
}

} // namespace qv
