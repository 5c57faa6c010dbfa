#include "services/service_faults.h"

#include "services/main_queue.h"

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
    const auto found = scripts_.find(call);
    return found == scripts_.end() ? 0 : found->second.calls;
}

Fault ServiceFaults::take(const std::string& call) {
    Script& script = scripts_[call];
    ++script.calls;
    if (script.next.empty()) return script.always;
    const Fault fault = script.next.front();
    script.next.pop_front();
    return fault;
}

void ServiceFaults::answer(const std::string& call, std::function<void(Outcome)> reply, double delaySeconds) {
    const Fault fault = take(call);
    if (fault == Fault::Stall) return;
    if (const double scripted = scripts_[call].delay; scripted >= 0) delaySeconds = scripted;

    const Outcome outcome = fault == Fault::Fail     ? Outcome::Failed
                            : fault == Fault::Cancel ? Outcome::Cancelled
                                                     : Outcome::Succeeded;
    const Callback deliver = [reply = std::move(reply), outcome] { reply(outcome); };
    queue_.post(deliver, delaySeconds);
    if (fault == Fault::AnswerTwice) queue_.post(deliver, delaySeconds);
}

} // namespace qv
