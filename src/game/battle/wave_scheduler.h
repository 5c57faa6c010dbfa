#pragma once

#include "game/battle/round_part.h"

namespace qv {

// Releases a round's boulders on time, and sooner for a squad that keeps the road clear.
class WaveScheduler : public RoundPart {
public:
    // An empty road pulls the next boulder forward after this breath.
    bool DrainSkipWave = true;
    float DrainBreath = 0.35f;
    // What each wave that ran ahead adds to the tempo, and its limit.
    float PerfSpeedStep = 0.25f, PerfSpeedMax = 2;
    // A replay keeps this many boulders coming, that many tier-0 diameters apart.
    int SlackSpawnCap = 6;
    float SlackGapRatio = 1.25f;
    // The least gap between two boulders, in diameters.
    float MinSpawnGapRatio = 0.23f;
    // How long an avalanche boulder waits for room.
    float SpawnDeferMaxWait = 3;

    void begin();
    void stop() { waves_.stop(); }

    float perfSpeed() const { return perfSpeed_; }
    // The factor on the tier speeds.
    float pace() const { return round().plan().spec.SpeedMul * perfSpeed_; }
    float EffectiveIntervalFloor() const;
    float SlackMinGap() const;
    bool HasWaveSpawnRoom(int tier) const;

private:
    struct WaveClock {
        double waveStart;
        // Seconds by which its slots were pulled forward, and held back.
        double ff = 0, lag = 0;
        std::optional<double> drainDue;
        // Whether the last wait was ended by an empty road or a replay's top-up.
        bool cutShort = false;

        double at(float offset) const { return waveStart + offset - ff + lag; }
    };

    Step runWaves();
    Step releaseWave(WaveClock& clock, float window);
    Step waitUntil(WaveClock& clock, double due);
    Step waitForRoom(WaveClock& clock, int tier);
    void adjustTempo(int wave, bool ahead);
    std::vector<int> Roll_TierSequence() const;
    bool Drained(std::optional<double>& drainDue) const;
    bool SlackAhead(double nextAllowed) const;
    float diameterOf(int tier) const;

    StepHandle waves_;
    float perfSpeed_ = 1;
    double slackNext_ = 0;

    FIELDS(DrainSkipWave, DrainBreath, PerfSpeedStep, PerfSpeedMax, SlackSpawnCap, SlackGapRatio,
           MinSpawnGapRatio, SpawnDeferMaxWait)
};

} // namespace qv
