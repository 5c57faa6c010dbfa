/*
 * Runs a round as one step that releases each wave slot by slot and then rests until the wave's
 * cycle is over. Due times come from a WaveClock, whose shifts move all the later slots of the
 * wave together. A wave that ran ahead raises perfSpeed_, which shortens the coming intervals and
 * also speeds up pace(). is_gaming must be up before begin, since the loop ends as soon as it is
 * down.
 */
#include "game/battle/wave_scheduler.h"

#include "base/random.h"
#include "game/battle/boulder_pool.h"
#include "game/boot/gamemanager.h"

namespace qv {

REGISTER_COMPONENT(WaveScheduler)

void WaveScheduler::begin() {
    perfSpeed_ = 1;
    slackNext_ = 0;
    restart(waves_, runWaves());
}

Step WaveScheduler::runWaves() {
    const RoundPlan::Spec spec = round().plan().spec;
    for (int wave = 1; Gamemanager::is_gaming; ++wave) {
        const float interval = std::max(EffectiveIntervalFloor(), spec.Interval / perfSpeed_);
        const float window = interval * static_cast<float>(RoundPlan::SpawnSlotsOf(spec) - 1);
        // The cycle leaves at least one interval after the last slot. With an interval of 1 s, 5
        // slots and a Duration of 3 s at tempo 1, the window is 4 s and the cycle 5 s rather than
        // 3 s.
        const float cycle = std::max(spec.Duration / perfSpeed_, interval + window);
        const int crowdedBefore = round().pool().spawnSaturated;
        WaveClock clock{Time::time()};
        co_await releaseWave(clock, window);

        if (const int crowded = round().pool().spawnSaturated; crowded > crowdedBefore && round().LogWaveRoll)
            logWarning("[Boulder_manager] wave {}: {} boulders spawned overlapping, {} in this round", wave,
                       crowded - crowdedBefore, crowded);
        if (wave >= spec.Wave) break;

        // A breath that began during the release must not count towards the rest.
        clock.drainDue.reset();
        const double restEnd = clock.at(cycle);
        co_await waitUntil(clock, restEnd);
        if (!Gamemanager::is_gaming) break;
        if (clock.cutShort && round().LogWaveRoll)
            logInfo("[Boulder_manager] wave {}: {}, {:.1f} s of rest skipped", wave,
                    Drained(clock.drainDue) ? "road drained" : "replay top-up", restEnd - Time::time());
        adjustTempo(wave, clock.ff > 0 || clock.cutShort);
    }
}

Step WaveScheduler::releaseWave(WaveClock& clock, float window) {
    const std::vector<int> tiers = Roll_TierSequence();
    // At least 1, so that a lone boulder does not divide by zero; it comes at the start of the
    // wave. Five boulders in a window of 4 s come at 0, 1, 2, 3 and 4 s.
    const auto gaps = static_cast<float>(std::max<size_t>(tiers.size(), 2) - 1);
    for (size_t slot = 0; slot < tiers.size(); ++slot) {
        const double due = clock.at(window * static_cast<float>(slot) / gaps);
        co_await waitUntil(clock, due);
        // The unused wait pulls everything later forward too: a slot due at 3 s but released at 2
        // s moves the next one from 4 s to 3 s.
        if (clock.cutShort) clock.ff += due - Time::time();
        if (round().Avalanche()) co_await waitForRoom(clock, tiers[slot]);
        if (!Gamemanager::is_gaming) break;
        round().pool().SpawnWaveBoulder(tiers[slot]);
        slackNext_ = Time::time() + SlackMinGap();
    }
}

Step WaveScheduler::waitUntil(WaveClock& clock, double due) {
    // A due time already past returns without waiting a frame and leaves this false, so it does
    // not count as running ahead.
    clock.cutShort = false;
    while (Time::time() < due && Gamemanager::is_gaming && !clock.cutShort) {
        co_await nextFrame();
        clock.cutShort = Drained(clock.drainDue) || SlackAhead(slackNext_);
    }
}

// When the longest wait is over the boulder is spawned even without room. The time spent goes into
// lag, so the later slots keep their distance instead of bunching up.
Step WaveScheduler::waitForRoom(WaveClock& clock, int tier) {
    const double from = Time::time();
    while (Gamemanager::is_gaming && Time::time() < from + SpawnDeferMaxWait && !HasWaveSpawnRoom(tier))
        co_await nextFrame();
    clock.lag += Time::time() - from;
}

void WaveScheduler::adjustTempo(int wave, bool ahead) {
    const float before = perfSpeed_;
    // With a step of 0.25 and a limit of 2, four waves ahead in a row take the tempo from 1 to 2.
    // A limit below 1 counts as 1, so running ahead never slows the game.
    if (ahead && PerfSpeedStep > 0)
        perfSpeed_ = std::min(perfSpeed_ + PerfSpeedStep, std::max(PerfSpeedMax, 1.f));
    // A wave that was on time and left the road empty keeps its tempo; only leftover boulders
    // reset it.
    if (!ahead && round().AliveCount() > 0) perfSpeed_ = 1;
    if (perfSpeed_ == before || !round().LogWaveRoll) return;
    const bool floored = EffectiveIntervalFloor() > round().plan().spec.Interval / perfSpeed_;
    logInfo("[Boulder_manager] wave {} {}: tempo x{:.2f} from the next{}", wave,
            ahead ? "ran ahead" : "was not cleared", perfSpeed_, floored ? ", held by the gap floor" : "");
}

std::vector<int> WaveScheduler::Roll_TierSequence() const {
    std::vector<int> sequence;
    const std::vector<int>& plan = round().plan().tiers;
    for (int tier = 0; tier < std::ssize(plan); ++tier) sequence.insert(sequence.end(), plan[tier], tier);
    // A Fisher-Yates shuffle from the end. The upper bound of the range must be exclusive, as
    // index count lies outside the part still to be shuffled.
    for (int count = static_cast<int>(sequence.size()); count >= 2; --count)
        std::swap(sequence[count - 1], sequence[Random::range(0, count)]);
    return sequence;
}

bool WaveScheduler::Drained(std::optional<double>& drainDue) const {
    if (!DrainSkipWave || round().AliveCount() > 0) {
        drainDue.reset();
        return false;
    }
    // The first check on an empty road only starts the breath. The caller keeps drainDue from
    // frame to frame, and any living boulder clears it.
    if (!drainDue) drainDue = Time::time() + DrainBreath;
    return Time::time() >= *drainDue;
}

bool WaveScheduler::SlackAhead(double nextAllowed) const {
    return round().AliveCount() < SlackSpawnCap && nextAllowed <= Time::time() && StageProgress::isReplay();
}

float WaveScheduler::diameterOf(int tier) const {
    return 2 * round().BoulderBodyRadius() * StageBalance::TierScale(tier);
}

float WaveScheduler::EffectiveIntervalFloor() const {
    if (MinSpawnGapRatio <= 0 || round().Avalanche()) return 0;
    float count = 0, diameters = 0, speeds = 0;
    const std::vector<int>& plan = round().plan().tiers;
    for (int tier = 0; tier < std::ssize(plan); ++tier) {
        const auto boulders = static_cast<float>(plan[tier]);
        count += boulders;
        diameters += diameterOf(tier) * boulders;
        speeds += StageBalance::TierSpeed(tier) * boulders;
    }
    const float speed = count > 0 ? speeds / count * pace() : 0;
    // The time an average boulder takes to roll its own diameter, times the ratio: diameter 1 at
    // speed 2 takes 0.5 s, and 0.23 of that is 0.115 s. Near standstill there is no floor.
    return speed > 0.01f ? diameters / count / speed * MinSpawnGapRatio : 0;
}

float WaveScheduler::SlackMinGap() const {
    const float speed = StageBalance::TierSpeed(0) * pace();
    return speed > 0.01f ? diameterOf(0) / speed * std::max(0.f, SlackGapRatio) : 0.5f;
}

bool WaveScheduler::HasWaveSpawnRoom(int tier) const {
    constexpr int tries = 6;
    const BoulderPool& pool = round().pool();
    if (!pool.PhysicsCollision || SpawnDeferMaxWait <= 0) return true;
    const float scale = StageBalance::TierScale(tier);
    // One crowd serves all the tries. Nothing is reserved here, so the answer holds only for a
    // spawn that follows at once.
    const BoulderPool::Crowd crowd(pool);
    for (int i = 0; i < tries; ++i) {
        const float depth = i == 0 ? 0 : pool.DepthFor(scale);
        const Vec2 place =
            pool.Resolve_SpawnOverlap(round().SpawnPos(), scale, depth, pool.SpawnOverlapPush, crowd);
        if (pool.isFree(place, scale, depth, crowd)) return true;
    }
    return false;
}

} // namespace qv
