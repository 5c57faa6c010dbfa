/*
 * Scripts the outcome of each named call: answer draws a fault through take, then posts the reply
 * on the main queue.
 */
#include "services/service_faults.h"

#include "services/main_queue.h"

namespace qv {

Fault ServiceFaults::take(const std::string& call) {
    Script& script = scripts_[call];
    ++script.calls;
    // One-off faults go first: with Cancel queued and always set to Fail, calls get Cancel, then
    // Fail.
    if (script.next.empty()) return script.always;
    const Fault fault = script.next.front();
    script.next.pop_front();
    return fault;
}

void ServiceFaults::answer(const std::string& call, std::function<void(Outcome)> reply, double delaySeconds) {
    const Fault fault = take(call);
    if (fault == Fault::Stall) return;
    // Zero is a real override; the default of -1 keeps the provider's delay.
    if (const double scripted = scripts_[call].delay; scripted >= 0) delaySeconds = scripted;

    const Outcome outcome = fault == Fault::Fail     ? Outcome::Failed
                            : fault == Fault::Cancel ? Outcome::Cancelled
                                                     : Outcome::Succeeded;
    const Callback deliver = [reply = std::move(reply), outcome] { reply(outcome); };
    queue_.post(deliver, delaySeconds);
    if (fault == Fault::AnswerTwice) queue_.post(deliver, delaySeconds);
}

} // namespace qv
