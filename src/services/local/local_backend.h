#pragma once

#include "services/backend.h"
#include "services/service_faults.h"

namespace qv {

// The local providers depend on nothing, so only a fault on "backend.check" makes them unavailable.
class LocalBackend : public Backend {
public:
    explicit LocalBackend(ServiceFaults& faults) : faults_(faults) {}

    void checkDependencies(std::function<void(bool)> onChecked) override {
        faults_.answer("backend.check", [=](Outcome outcome) { onChecked(outcome == Outcome::Succeeded); });
    }

private:
    ServiceFaults& faults_;
};

} // namespace qv
