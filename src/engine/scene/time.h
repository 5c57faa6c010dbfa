#pragma once

#include "base/date.h"

#include <cstdint>

namespace qv {

// The host's view of time: the device's clocks, or a simulated one.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since start. Never goes back, and counts the device's sleep.
    virtual double seconds() const = 0;
    virtual DateTime utcNow() const = 0;
    virtual DateTime localNow() const = 0;
};

namespace Time {

inline constexpr float fixedDelta = 0.02f;
inline constexpr float maxDelta = 0.25f;

// Game time: follows the time scale. Inside a fixed step, delta() is fixedDelta.
float delta();
double time();
float scale();
void setScale(float scale);

// Frame time regardless of the scale. Stands still in the background.
float unscaledDelta();
double unscaledTime();

// Straight from the clock; goes on in the background. On a simulated clock it stands still within a frame.
double realtime();
DateTime utcNow();
DateTime localNow();

std::int64_t frameCount();

// For the frame loop.
void useClock(const Clock* clock);
void beginFrame(double elapsed);
// True while another fixed step is due in this frame.
bool nextFixedStep();
// How far the frame has got into the next fixed step, 0..1.
float fixedStepFraction();

} // namespace Time
} // namespace qv
