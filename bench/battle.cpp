#include "bare_pile.h"
#include "base/random.h"
#include "benchmarks.h"
#include "engine/audio/audio.h"
#include "engine/host/application.h"
#include "engine/render/painter.h"
#include "game/battle/boulder.h"
#include "game/battle/boulder_kills.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/boulder_pool.h"
#include "game/battle/road.h"
#include "game/battle/wave_scheduler.h"
#include "game/squad/unit_manager.h"
#include "late_game.h"

namespace qv::bench {
namespace {

constexpr int framesPerSecond = 60, warmUpSeconds = 10, measuredSeconds = 40;
constexpr int smallTier = 2;
// Shares of the road, from the spawn point down.
constexpr float dropZone = 0.45f, breakLine = 0.55f;

// Keeps an avalanche of 280 boulders in front of the squad for as long as it is fed. They are too hard for
// the guns, so each breaks, with its rubble and its payout, where it would otherwise reach the cats.
class EndlessAvalanche {
public:
    explicit EndlessAvalanche(Player& player) {
        run(player, {"variant B", "wait 3"});
        round_.scheduler().stop();
        round_.pool().PoolSize = 2 * crowdSize;
    }

    void feed() {
        round_.kills().StageCount_Now = round_.kills().StageCount_Max = 2 * crowdSize;
        for (int i = round_.AliveCount(); i-- > 0;)
            if (Boulder* boulder = round_.AliveAt(i); boulder && progressOf(*boulder) > breakLine)
                boulder->enemy->Die();
        for (int missing = crowdSize - round_.AliveCount(); missing > 0; --missing) drop();
    }

private:
    float progressOf(const Boulder& boulder) const {
        return round_.road().progressOf(boulder.position()) / round_.RoadSpan();
    }

    void drop() {
        BoulderPool& pool = round_.pool();
        const Vec2 place =
            round_.SpawnPos() + round_.RollDir() * round_.RoadSpan() * Random::range(0.f, dropZone);
        pool.SpawnBoulder(health_, round_.plan().waveMoney, place, smallTier,
                          StageBalance::TierScale(smallTier), pool.SpeedMultFor(smallTier), nullptr);
    }

    Boulder_manager& round_ = *Boulder_manager::instance;
    const Vexnum health_ = Vexnum::Parse("1e60");
};

void measureBattle(Player& player) {
    EndlessAvalanche avalanche(player);
    Painter painter;
    const auto frame = [&] {
        avalanche.feed();
        player.frame();
        Application::paint(painter);
        Audio::render(Audio::loopbackRate / framesPerSecond);
    };
    for (int i = 0; i < warmUpSeconds * framesPerSecond; ++i) frame();

    BarePile pile;
    Samples frames, drawCalls, cats, boulders;
    for (int second = 0; second < measuredSeconds; ++second) {
        for (int i = 0; i < framesPerSecond; ++i) {
            frames.add(cpuSecondsOf(frame));
            drawCalls.add(painter.batchCount());
            cats.add(Unit_manager::instance->DeployedAliveCount());
            boulders.add(Boulder_manager::instance->AliveCount());
        }
        pile.timeSteps(framesPerSecond);
    }
    if (cats.mean() < squadSize - 0.5 || boulders.mean() < crowdSize - 1)
        fail("the battle had {:.1f} cats and {:.1f} boulders", cats.mean(), boulders.mean());

    reportRatio("Battle frame, mean", frames.mean(), pile.stepSeconds(), 4);
    reportRatio("Battle frame, 99th percentile", frames.percentile(0.99), pile.stepSeconds(), 10);
    report({.name = "Draw calls in that battle", .result = drawCalls.percentile(1), .budget = 30});
}

} // namespace

void battleFrames() {
    const ScratchFolder folder;
    inChild([&] {
        Player player(playIn(folder.path()));
        Audio::openLoopback();
        player.boot();
        makeLateGame(player);
        measureBattle(player);
    });
}

} // namespace qv::bench
