/*
 * Runs coroutines across frames. Steps::start wraps a Step in a StepRun and executes it up to its
 * first wait, where Wait::await_suspend finds the run through executingRun and notes what the
 * innermost coroutine waits for. resumeDue and resumeEndOfFrame later continue the runs whose wait
 * is over, and the second also drops the ended ones.
 */
#include "engine/motion/step.h"

#include "base/log.h"
#include "engine/scene/time.h"

#include <optional>
#include <vector>

namespace qv {
namespace {

// A float duration may exceed its whole number of frames by a hair.
constexpr double timeSlack = 1e-6;

// Held by pointer, so a run stays in place when a step starts another and the list grows.
std::vector<std::shared_ptr<StepRun>> runs;
StepRun* executingRun = nullptr;

} // namespace

struct StepRun {
    explicit StepRun(Step outermost) : step(std::move(outermost)), waiting(step->frame_) {}

    bool due() {
        // A wait never ends in the frame it began in, which is what makes zero seconds last one
        // frame.
        if (Time::frameCount() == waitFrame) return false;
        switch (wait->kind) {
        case Wait::Kind::GameTime: return Time::time() >= deadline;
        case Wait::Kind::RealTime: return Time::realtime() >= deadline;
        case Wait::Kind::Condition: return conditionHolds();
        case Wait::Kind::EndOfFrame: break;
        }
        return false;
    }

    bool conditionHolds() {
        bool holds = false;
        // The condition lives in the coroutine's frame. While this is set, a stop from inside it
        // only marks the run, and the frame is destroyed after the call returns.
        executing = true;
        if (!guarded("step", [&] { holds = wait->condition(); })) ended = true;
        executing = false;
        if (ended) stop();
        return holds && !ended;
    }

    void resume() {
        // Restored afterwards, since a step may start another one while it executes.
        StepRun* const outer = std::exchange(executingRun, this);
        executing = true;
        waiting.resume();
        executing = false;
        executingRun = outer;
        // The outermost step has no awaiting step to take its exception, so it is rethrown here
        // for guarded to catch.
        if (step->frame_.done()) guarded("step", [this] { step->await_resume(); });
        if (ended || step->frame_.done()) stop();
    }

    void stop() {
        ended = true;
        if (executing || !step) return;
        // Moved out first: the frame's destructors may come back here.
        const Step dying = std::move(*step);
        step.reset();
    }

    std::optional<Step> step;
    std::coroutine_handle<> waiting;
    const Wait* wait = nullptr;
    double deadline = 0;
    std::int64_t waitFrame = 0;
    bool executing = false, ended = false;
};

void Wait::await_suspend(std::coroutine_handle<> waiting) {
    StepRun& run = *executingRun;
    run.waiting = waiting;
    run.wait = this;
    run.waitFrame = Time::frameCount();
    // As a float, 0.1 s is about 1.5e-9 more than six frames of a 60th; without the slack it could
    // take a seventh.
    run.deadline = (kind == Kind::RealTime ? Time::realtime() : Time::time()) + seconds - timeSlack;
}

Wait nextFrame() {
    return seconds(0);
}

Wait seconds(double duration) {
    return {Wait::Kind::GameTime, duration};
}

Wait realSeconds(double duration) {
    return {Wait::Kind::RealTime, duration};
}

Wait endOfFrame() {
    return {Wait::Kind::EndOfFrame, 0};
}

Wait until(std::function<bool()> condition) {
    return {Wait::Kind::Condition, 0, std::move(condition)};
}

bool StepHandle::running() const {
    const auto run = run_.lock();
    return run && !run->ended;
}

void StepHandle::stop() const {
    if (const auto run = run_.lock()) run->stop();
}

Wait StepHandle::operator co_await() const {
    return until([handle = *this] { return !handle.running(); });
}

void Steps::start(Step step, const std::function<void(StepHandle)>& started) {
    const auto run = runs.emplace_back(std::make_shared<StepRun>(std::move(step)));
    started(StepHandle(run));
    run->resume();
}

void Steps::resumeDue() {
    // The count is taken first, so runs started during the loop wait for a later pass.
    for (size_t i = 0, count = runs.size(); i < count; ++i)
        if (StepRun& run = *runs[i]; !run.ended && run.due()) run.resume();
}

void Steps::resumeEndOfFrame() {
    for (size_t i = 0, count = runs.size(); i < count; ++i)
        if (StepRun& run = *runs[i]; !run.ended && run.wait->kind == Wait::Kind::EndOfFrame) run.resume();
    std::erase_if(runs, [](const auto& run) { return run->ended; });
}

} // namespace qv
