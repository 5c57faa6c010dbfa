/*
 * Reads the system clocks for SystemClock and works out the hand-driven time of ManualClock, both
 * giving dates in ticks of 100 nanoseconds.
 */
#include "engine/host/clocks.h"

#include "base/math.h"

#include <ctime>

namespace qv {
namespace {

timespec readClock(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now;
}

// The boot clock, unlike the monotonic one, runs while the device sleeps.
double secondsSinceBoot() {
    const timespec now = readClock(CLOCK_BOOTTIME);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The division drops what is less than a tick: 1 s and 250 ns come out as one second's ticks plus
// 2.
DateTime toDate(timespec time) {
    return {DateTime::unixEpochTicks + time.tv_sec * DateTime::ticksPerSecond + time.tv_nsec / 100};
}

std::int64_t toTicks(double seconds) {
    return saturate<std::int64_t>(std::round(seconds * DateTime::ticksPerSecond));
}

} // namespace

SystemClock::SystemClock() : start_(secondsSinceBoot()) {}

double SystemClock::seconds() const {
    return secondsSinceBoot() - start_;
}

DateTime SystemClock::utcNow() const {
    return toDate(readClock(CLOCK_REALTIME));
}

DateTime SystemClock::localNow() const {
    timespec now = readClock(CLOCK_REALTIME);
    std::tm local{};
    // tm_gmtoff is the offset east of UTC in seconds, daylight saving included. If the conversion
    // fails, the result stays in UTC.
    if (localtime_r(&now.tv_sec, &local)) now.tv_sec += local.tm_gmtoff;
    return toDate(now);
}

void ManualClock::shiftWallClock(double seconds) {
    wallStart_.ticks += toTicks(seconds);
}

DateTime ManualClock::utcNow() const {
    return {wallStart_.ticks + toTicks(elapsed_)};
}

} // namespace qv
