/*
 * Thins out impact effects with a count per frame that all guns share and a record, for each gun
 * number, of its last admitted impact.
 */
#include "game/squad/fx_throttle.h"

#include "engine/scene/time.h"

#include <utility>

namespace qv {
namespace {

constexpr int MAX_PER_FRAME = 3;
constexpr float MIN_INTERVAL = 0.05f, MIN_DIST_SQ = 2.25f;

struct Record {
    double time = 0;
    Vec2 pos{0};
};

std::vector<Record> lastByGun;
std::int64_t countedFrame = 0;
int spawnedThisFrame = 0;

} // namespace

bool FXThrottle::CanSpawn(int gunNum, Vec2 position) {
    if (std::exchange(countedFrame, Time::frameCount()) != Time::frameCount()) spawnedThisFrame = 0;
    if (gunNum < 0 || spawnedThisFrame >= MAX_PER_FRAME) return false;

    if (gunNum >= std::ssize(lastByGun)) lastByGun.resize(gunNum + 1);
    Record& last = lastByGun[gunNum];
    // With 0.03 seconds gone, an impact 1 unit away is refused, while one 2 units away (4 squared)
    // passes.
    if (Time::time() - last.time < MIN_INTERVAL && lengthSquared(position - last.pos) < MIN_DIST_SQ)
        return false;
    last = {Time::time(), position};
    ++spawnedThisFrame;
    return true;
}

} // namespace qv
