/*
 * Keeps scaled game time and unscaled frame time, and passes readings of the real clock through.
 * The host gives a clock to useClock; then, for each frame, the loop calls beginFrame once and
 * nextFixedStep until it returns false.
 */
#include "engine/scene/time.h"

#include "base/log.h"

#include <algorithm>

namespace qv::Time {
namespace {

const Clock* hostClock = nullptr;
float timeScale = 1, frameDelta = 0, unscaledFrameDelta = 0;
double gameTime = 0, frameTime = 0, unsteppedTime = 0;
bool inFixedStep = false;
std::int64_t frames = 0;

const Clock& clock() {
    if (!hostClock) fail("no clock is running");
    return *hostClock;
}

} // namespace

float delta() {
    return inFixedStep ? fixedDelta : frameDelta;
}

double time() {
    return gameTime;
}

float scale() {
    return timeScale;
}

void setScale(float scale) {
    // Negative and NaN scales fail the comparison and become 0, which stops game time.
    timeScale = scale > 0 ? std::min(scale, 100.f) : 0;
}

float unscaledDelta() {
    return unscaledFrameDelta;
}

double unscaledTime() {
    return frameTime;
}

double realtime() {
    return clock().seconds();
}

DateTime utcNow() {
    return clock().utcNow();
}

DateTime localNow() {
    return clock().localNow();
}

std::int64_t frameCount() {
    return frames;
}

void useClock(const Clock* clock) {
    hostClock = clock;
}

void beginFrame(double elapsed) {
    ++frames;
    // After a long stall the game falls behind instead of leaping: 3 seconds count as 0.25.
    unscaledFrameDelta = static_cast<float>(std::clamp<double>(elapsed, 0, maxDelta));
    frameDelta = unscaledFrameDelta * timeScale;
    frameTime += unscaledFrameDelta;
    gameTime += frameDelta;
    // Holds the time that fixed steps have not used yet. A frame of 0.05 gives two steps of 0.02
    // and leaves 0.01, so fixedStepFraction() is then 0.5.
    unsteppedTime += frameDelta;
}

bool nextFixedStep() {
    // The call that returns false also switches delta() back to the frame's length.
    inFixedStep = unsteppedTime >= fixedDelta;
    if (inFixedStep) unsteppedTime -= fixedDelta;
    return inFixedStep;
}

float fixedStepFraction() {
    return static_cast<float>(std::min(unsteppedTime / fixedDelta, 1.0));
}

} // namespace qv::Time
