#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

namespace qv {

class MainQueue;

enum class Outcome { Succeeded, Failed, Cancelled };
enum class Fault { None, Fail, Cancel, Stall, AnswerTwice };

// Local providers answer through this, naming each call, so that a test can make any of them misbehave.
//
//     faults.answer("identity.signIn", [=](Outcome outcome) { ... });     // in the provider
//     services().faults->next("identity.signIn", Fault::Cancel);          // in the test
class ServiceFaults {
public:
    explicit ServiceFaults(MainQueue& queue) : queue_(queue) {}

    // The controls, which only a development build has: the shipped game's providers always answer well.
    // For one call; several are used up in order.
    void next(const std::string& call, Fault fault);
    // For every call, until it is set back to None.
    void always(const std::string& call, Fault fault);
    // Replaces the provider's own delay.
    void delay(const std::string& call, double seconds);
    int callCount(const std::string& call) const;

    // Runs `reply` on a later frame: once, twice or never.
    void answer(const std::string& call, std::function<void(Outcome)> reply, double delaySeconds = 0);
    // Counts the call and uses up its fault, for a provider that acts the fault out itself.
    Fault take(const std::string& call);

private:
    struct Script {
        std::deque<Fault> next;
        Fault always = Fault::None;
        double delay = -1;
        int calls = 0;
    };

    MainQueue& queue_;
    std::map<std::string, Script> scripts_;
};

} // namespace qv
