#pragma once

// A step is work that goes on over several frames:
//
//     Step Door::swing() {
//         co_await seconds(0.5f);
//         co_await creak();          // another step, run inline
//     }
//     StepHandle swinging = start(swing());
//
// Take parameters by value, and never write a step as a lambda with captures: both would dangle at the
// first wait. g++ 12 miscompiles braced temporaries inside a co_await expression; name them first.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace qv {

struct StepRun;

struct Wait {
    enum class Kind { GameTime, RealTime, EndOfFrame, Condition };

    Kind kind = Kind::GameTime;
    double seconds = 0;
    std::function<bool()> condition;

    Wait(Kind kind, double seconds, std::function<bool()> condition = {})
        : kind(kind), seconds(seconds), condition(std::move(condition)) {}

    bool await_ready() const { return condition && condition(); }
    void await_suspend(std::coroutine_handle<> waiting);
    void await_resume() const {}
};

// A wait of zero seconds is one frame.
Wait nextFrame();
Wait seconds(double duration);
Wait realSeconds(double duration);
Wait endOfFrame();
// Asked at once, then every frame.
Wait until(std::function<bool()> condition);

// Does nothing until it is started on a component or awaited by a running step. An exception passes to
// the step that awaits it; from the outermost one it is logged.
class [[nodiscard]] Step {
public:
    struct promise_type {
        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr error;

        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                return self.promise().caller;
            }
        };

        Step get_return_object() { return Step(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Step(Step&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
    ~Step() {
        if (frame_) frame_.destroy();
    }

    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) {
        frame_.promise().caller = caller;
        return frame_;
    }
    void await_resume() const {
        if (frame_.promise().error) std::rethrow_exception(frame_.promise().error);
    }

private:
    friend struct StepRun;
    explicit Step(std::coroutine_handle<promise_type> frame) : frame_(frame) {}

    std::coroutine_handle<promise_type> frame_;
};

// Dropping a handle leaves its step running.
class StepHandle {
public:
    StepHandle() = default;
    explicit StepHandle(std::weak_ptr<StepRun> run) : run_(std::move(run)) {}

    bool running() const;
    // A step stopped while it executes goes on to its next wait and ends there.
    void stop() const;

    // Waits until the step has ended, however it ends.
    Wait operator co_await() const;

private:
    std::weak_ptr<StepRun> run_;
};

// For Component and the frame loop.
namespace Steps {

// `started` receives the handle before the step executes.
void start(Step step, const std::function<void(StepHandle)>& started);
void resumeDue();
void resumeEndOfFrame();

} // namespace Steps
} // namespace qv
