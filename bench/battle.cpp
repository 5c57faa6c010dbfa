#include "bare_pile.h"
#include "bare_world.h"
#include "base/random.h"
#include "benchmarks.h"
#include "engine/audio/audio.h"
#include "engine/host/application.h"
#include "engine/render/painter.h"
#include "engine/render/painter_data.h"
#include "game/battle/boulder.h"
#include "game/battle/boulder_kills.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/boulder_pool.h"
#include "game/battle/road.h"
#include "game/battle/wave_scheduler.h"
#include "game/squad/unit_manager.h"
#include "gl_target.h"
#include "late_game.h"
#include "plain_draw.h"

#include <fstream>

namespace qv::bench {
namespace {

constexpr int framesPerSecond = 60, stepsPerSecond = 50;
constexpr int smallTier = 2;
// Shares of the road, from the spawn point down.
constexpr float dropZone = 0.45f, breakLine = 0.55f;
// Frames of the heaviest battle drawn through GL, after it is measured.
constexpr int glFrames = 90;
// Frames run unmeasured after each second's floors are timed. The floors fill the caches with their own
// data, and the game's next frames would pay for that: the first about twice the median, and the next few
// more than it. That cost is the bench's, not the game's.
constexpr int settleFrames = 10;
// The game's steps recorded each second, for its bare world to take them again.
constexpr int recordedSteps = 20;
// A mid-range phone: 1080x2400 at 60 frames a second, on a GPU of two cores that each fill two pixels a
// clock at up to 950 MHz.
constexpr double phonePixels = 1080.0 * 2400, phoneFrames = 60, phoneFill = 2 * 2 * 950e6;

struct Crowd {
    int boulders = crowdSize, cats = squadSize;
    int warmUpSeconds = 10, measuredSeconds = 30;
};

// Keeps an avalanche of boulders in front of the squad for as long as it is fed. They are too hard for the
// guns, so each breaks, with its rubble and its payout, where it would otherwise reach the cats.
class EndlessAvalanche {
public:
    EndlessAvalanche(Player& player, int size) : size_(size) {
        run(player, {"variant B", "wait 3"});
        round_.scheduler().stop();
        round_.pool().PoolSize = 2 * size_;
    }

    void feed() {
        round_.kills().StageCount_Now = round_.kills().StageCount_Max = 2 * size_;
        for (int i = round_.AliveCount(); i-- > 0;)
            if (Boulder* boulder = round_.AliveAt(i); boulder && progressOf(*boulder) > breakLine)
                boulder->enemy->Die();
        for (int missing = size_ - round_.AliveCount(); missing > 0; --missing) drop();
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

    int size_;
    Boulder_manager& round_ = *Boulder_manager::instance;
    const Vexnum health_ = Vexnum::Parse("1e60");
};

// Of the painter's last frame: how many screens its quads cover, and the bytes of its vertices.
double screensCovered(const Painter& painter) {
    double area = 0;
    for (const Painter::Data::Quad& quad : painter.data().quads) {
        const Vec2 a = quad[2].position - quad[0].position, b = quad[3].position - quad[1].position;
        area += std::abs(a.x * b.y - a.y * b.x) / 2;
    }
    // The target spans -1..1 both ways.
    return area / 4;
}

double vertexBytes(const Painter& painter) {
    return static_cast<double>(std::span(painter.data().quads).size_bytes());
}

std::string megabytes(double bytes) {
    return fmt::format("{:.2f} MB", bytes / 1e6);
}

// A frame of the game in parts, and the floor of each part measured beside it.
struct BattleRun {
    Samples frames, steppingFrames, drawCalls, cats, boulders, screens, bytes;
    Samples paints, plainPaints, mixes, gameSteps;
    BareWorld world;
    BarePile pile;

    // The floor of a frame: Box2D's step of the game's world, bare, as often as the game steps it, a plain
    // draw of the scene and the mix.
    double floorSeconds() const {
        return world.stepSeconds() * stepsPerSecond / framesPerSecond + plainPaints.median() + mixes.median();
    }
    // The same for a frame that steps: the slowest frames all do, and here none steps twice.
    double steppingFloorSeconds() const {
        return world.stepSeconds() + plainPaints.median() + mixes.median();
    }
};

class Battle {
public:
    Battle(Player& player, const Crowd& crowd)
        : player_(player), crowd_(crowd), avalanche_(player, crowd.boulders) {}

    // A frame's time; a measured one also records its parts, and whether it stepped.
    double frame(bool measured = true) {
        const int stepsBefore = steps_.count();
        steps_.timing = measured ? &run_->gameSteps : nullptr;
        const double seconds = cpuSecondsOf([&] {
            avalanche_.feed();
            player_.frame();
            const double paint = cpuSecondsOf([&] { Application::paint(painter_); });
            const double mix = cpuSecondsOf([&] { Audio::render(Audio::loopbackRate / framesPerSecond); });
            if (measured) {
                run_->paints.add(paint);
                run_->mixes.add(mix);
            }
        });
        steps_.timing = nullptr;
        if (measured && steps_.count() > stepsBefore) run_->steppingFrames.add(seconds);
        return seconds;
    }

    BattleRun& measure() {
        for (int i = 0; i < crowd_.warmUpSeconds * framesPerSecond; ++i) frame(false);
        run_ = std::make_unique<BattleRun>();
        for (int second = 0; second < crowd_.measuredSeconds; ++second) {
            for (int i = 0; i < framesPerSecond; ++i) {
                run_->frames.add(frame());
                run_->drawCalls.add(painter_.batchCount());
                run_->screens.add(screensCovered(painter_));
                run_->bytes.add(vertexBytes(painter_));
                run_->cats.add(Unit_manager::instance->DeployedAliveCount());
                run_->boulders.add(Boulder_manager::instance->AliveCount());
            }
            run_->world.record(recordedSteps);
            while (!run_->world.recorded()) frame(false);
            for (int i = 0; i < framesPerSecond / 4; ++i)
                run_->plainPaints.add(cpuSecondsOf([&] { plain_.paint(plainPainter_); }));
            run_->world.timeSteps();
            run_->pile.timeSteps(framesPerSecond);
            for (int i = 0; i < settleFrames; ++i) frame(false);
        }
        if (run_->cats.mean() < crowd_.cats - 0.5 || run_->boulders.mean() < crowd_.boulders - 1)
            fail("the battle had {:.1f} cats and {:.1f} boulders", run_->cats.mean(), run_->boulders.mean());
        return *run_;
    }

    // The same frames through GL, against a bare draw of each frame's own quads, taken in turns.
    void reportGl() {
        GlTarget target(Screen::pixelSize());
        Samples game, bare;
        for (int i = 0; i < glFrames; ++i) {
            frame(false);
            game.add(target.drawSeconds(painter_));
            bare.add(target.drawBareSeconds(painter_));
        }
        reportRatio("That frame through GL, mean", game.mean(), bare.mean(), 1.3);
    }

private:
    Player& player_;
    Crowd crowd_;
    EndlessAvalanche avalanche_;
    Painter painter_, plainPainter_;
    PlainDraw plain_;
    GameSteps steps_;
    std::unique_ptr<BattleRun> run_ = std::make_unique<BattleRun>();
};

void withBattle(const Crowd& crowd, const std::function<void(Battle&)>& work) {
    const ScratchFolder folder;
    inChild([&] {
        Player player(playIn(folder.path()));
        Audio::openLoopback();
        player.boot();
        makeLateGame(player, crowd.cats);
        Battle battle(player, crowd);
        work(battle);
    });
}

// A crowd's mean frame over its floor; and its mean frame, its world's bare step and Box2D's step inside the
// game, each as a multiple of the old pile in the same run, so that crowds measured apart can be compared.
struct Piles {
    double overFloor = 0, frame = 0, bareWorld = 0, gameStep = 0;
};

Piles piles(const Crowd& crowd) {
    const ScratchFolder folder;
    const std::string file = folder.path() + "/piles";
    withBattle(crowd, [&](Battle& battle) {
        const BattleRun& run = battle.measure();
        const double pile = run.pile.stepSeconds();
        std::ofstream(file) << run.frames.mean() / run.floorSeconds() << ' ' << run.frames.mean() / pile
                            << ' ' << run.world.stepSeconds() / pile << ' ' << run.gameSteps.median() / pile;
    });
    Piles result;
    if (!(std::ifstream(file) >> result.overFloor >> result.frame >> result.bareWorld >> result.gameStep))
        fail("the battle of {} boulders left no result", crowd.boulders);
    return result;
}

// Without a budget, a row for comparison.
void reportScaling(std::string name, double piles, double basePiles, double budget = 0) {
    report({std::move(name), fmt::format("{:.3g} piles", piles), fmt::format("{:.3g} piles", basePiles),
            piles / basePiles, budget, "x", false, budget == 0});
}

} // namespace

void battleFrames() {
    withBattle({}, [](Battle& battle) {
        const BattleRun& run = battle.measure();
        const double floor = run.floorSeconds();
        reportRatio("Battle frame, mean", run.frames.mean(), floor, 1.5);
        reportRatio("Stepping frames, 99th percentile", run.steppingFrames.percentile(0.99),
                    run.steppingFloorSeconds(), 3);
        reportComparison("  the mean, over the old pile's step", run.frames.mean(), run.pile.stepSeconds());
        reportComparison("  the bare world's step, over the pile's", run.world.stepSeconds(),
                         run.pile.stepSeconds());
        reportComparison("  Box2D's step in the game, over bare", run.gameSteps.median(),
                         run.world.stepSeconds());
        reportComparison("  its paint, over a plain draw", run.paints.median(), run.plainPaints.median());
        reportComparison("  its mix, of the frame", run.mixes.median(), run.frames.median());
        report({.name = "Draw calls in that battle", .result = run.drawCalls.percentile(1), .budget = 30});
        const double screens = run.screens.percentile(1), fill = screens * phonePixels * phoneFrames;
        report({"  screens of overdraw", "", "", screens, 0, "", false, true});
        report({"Fill of that battle on a phone", fmt::format("{:.0f} Mpx/s", fill / 1e6),
                fmt::format("{:.1f} Gpx/s", phoneFill / 1e9), fill / phoneFill * 100, 25, " %"});
        const double bytes = run.bytes.percentile(1);
        report({"Vertices of its heaviest frame", megabytes(bytes), "", bytes / 1e6, 0.5, " MB"});
        battle.reportGl();
    });
}

void battleScaling() {
    const Crowd shortRun{.warmUpSeconds = 4, .measuredSeconds = 8};
    const Piles base = piles(shortRun);
    Crowd few = shortRun, many = shortRun;
    few.boulders = crowdSize / 2;
    many.boulders = crowdSize * 2;
    const Piles fewPiles = piles(few), manyPiles = piles(many);
    reportScaling("140 boulders, over 280", fewPiles.frame, base.frame);
    report({"560 boulders' frame/floor, over 280's", fmt::format("{:.3g}", manyPiles.overFloor),
            fmt::format("{:.3g}", base.overFloor), manyPiles.overFloor / base.overFloor, 1.1, "x"});
    reportScaling("  560 boulders' frame, over 280's", manyPiles.frame, base.frame);
    // How much of that growth the physics alone asks: the denser pile has more contacts a body.
    reportScaling("  their bare world's step, 560 over 280", manyPiles.bareWorld, base.bareWorld);
    reportScaling("  Box2D's step in the game, 560 over 280", manyPiles.gameStep, base.gameStep);
    Crowd one = shortRun, five = shortRun;
    one.cats = 1;
    five.cats = 5;
    const double fivePiles = piles(five).frame;
    reportScaling("1 cat, over 5", piles(one).frame, fivePiles);
    reportScaling("19 cats, over 5", base.frame, fivePiles, 2);
}

} // namespace qv::bench
