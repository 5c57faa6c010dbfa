#pragma once

#include "engine/scene/time.h"

namespace qv {

class SystemClock final : public Clock {
public:
    SystemClock();

    double seconds() const override;
    DateTime utcNow() const override;
    DateTime localNow() const override;

private:
    double start_;
};

// Moves only when told to. Its local time is UTC, until it is given a time zone.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start = {DateTime::unixEpochTicks}) : wallStart_(start) {}

    void advance(double seconds) { elapsed_ += seconds; }
    // What the user does in the device's settings: real time is not affected.
    void shiftWallClock(double seconds);
    // What travelling does: UTC and real time are not affected.
    void setZoneHours(double hours) { zoneHours_ = hours; }

    double seconds() const override { return elapsed_; }
    DateTime utcNow() const override;
    DateTime localNow() const override { return utcNow().addSeconds(zoneHours_ * 3600); }

private:
    DateTime wallStart_;
    double elapsed_ = 0;
    double zoneHours_ = 0;
};

} // namespace qv
