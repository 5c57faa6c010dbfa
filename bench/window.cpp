/*
 * Measures the real program in a real window: its launch time, memory and CPU use, the first two
 * next to a bare window's. LateSave first plays a game in a child process and leaves its save and
 * the places of the lobby's buttons in a scratch folder. The game is then launched on that folder,
 * followed through its log and clicked through xdotool.
 */
#include "benchmarks.h"
#include "engine/host/application.h"
#include "late_game.h"
#include "measure.h"
#include "program.h"

#include <fstream>

namespace qv::bench {
namespace {

constexpr int launches = 11;
constexpr double loadSeconds = 5;
constexpr std::string_view lobbyShown = "[Gamemanager] lobby ready", bareFrameShown = "first frame";
constexpr std::string_view tourButtons[] = {
    "Guns", "Pets", "Fish", "Skins", "Rebirth", "Buffs", "Buttons/Settings"};

// A late save of this moment, and where its lobby's buttons are.
class LateSave {
public:
    // The environment is set before any process starts, because each child takes its copy then.
    LateSave() {
        // Every request is refused at once, and the sound is mixed whether or not there is a card.
        setenv("https_proxy", "http://127.0.0.1:1", 1);
        setenv("no_proxy", "", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        setenv("TZ", "UTC", 1);
        inChild([this] { prepare(); });
    }

    // The game keeps its log in the data folder; the bench reads it from the terminal.
    Program launch() const { return Program("quarvell", {"--data-dir", folder_.path(), "--verbose"}); }

    std::string click(std::string_view button) const {
        std::ifstream places(placesFile());
        std::string name;
        for (int x = 0, y = 0; places >> name >> x >> y;)
            if (name == button) return fmt::format("mousemove --window %1 {} {} click 1", x, y);
        fail("no place is known for {}", button);
    }

private:
    std::string placesFile() const { return folder_.path() + "/buttons.txt"; }

    void prepare() const {
        PlayOptions options = playIn(folder_.path());
        options.now = SystemClock().utcNow();
        Player player(options);
        player.boot();
        makeLateGame(player);
        // Takes the time spent playing off the clock again, so the save dates from about the
        // moment of the launch, not from its future.
        player.clock().shiftWallClock(-player.clock().seconds());

        std::ofstream places(placesFile());
        const auto note = [&](std::string_view button) {
            const Vec2 place =
                (player.visible(button).worldRect().center() - Screen::rect().min) / Screen::size();
            // Turns shares of the screen, counted upwards, into pixels counted down from the top:
            // 0.25 and 0.75 in a 400 by 800 window give 100 and 200.
            places << fmt::format("{} {:.0f} {:.0f}\n", button, place.x * options.size.x,
                                  (1 - place.y) * options.size.y);
        };
        // click reads a name up to the next space, so none may contain one.
        std::ranges::for_each(tourButtons, note);
        note("Eco");
    }

    ScratchFolder folder_;
};

double bareMegabytes() {
    Program bare("bare_window");
    bare.awaitLog(bareFrameShown);
    return bare.peakMegabytes();
}

std::string percent(double share) {
    return fmt::format("{:.3g} %", share * 100);
}

} // namespace

void launchTime() {
    const LateSave save;
    Samples bare, game;
    for (int i = 0; i < launches; ++i) {
        // Each temporary Program is killed at the end of its statement, so the two never run side
        // by side.
        bare.add(Program("bare_window").awaitLog(bareFrameShown));
        game.add(save.launch().awaitLog(lobbyShown));
    }
    reportRatio("Launch to the lobby", game.median(), bare.median(), 2.5);
}

void windowCosts() {
    const LateSave save;
    Program game = save.launch();
    game.awaitLog(lobbyShown);
    game.drive("windowfocus --sync %1 sleep 2");
    const double normal = game.load(loadSeconds);

    for (std::string_view button : tourButtons)
        game.drive(save.click(button) + " sleep 1.5 key --window 0 Escape sleep 1");
    // Read only after the tour, so that the peak takes in the screens it opened.
    const double peak = game.peakMegabytes(), bare = bareMegabytes();
    report({"Peak memory, over the bare window's", fmt::format("{:.0f} MB", peak),
            fmt::format("{:.0f} MB", bare), peak - bare, 120, " MB"});

    game.drive(save.click("Eco") + " sleep 1");
    const double eco = game.load(loadSeconds);
    report({"CPU in eco mode, of normal", percent(eco), percent(normal), 100 * eco / normal, 60, " %"});

    // Comes last, since drive searches for visible windows only and would find none after this.
    game.drive("windowunmap --sync %1 sleep 1");
    // The budget of 0.1 % allows 5 ms of CPU time in the 5 s.
    const double minimised = game.load(loadSeconds);
    // None, short of waking now and then to look for a signal.
    report({"CPU when minimised, of one core", percent(minimised), "", 100 * minimised, 0.1, " %"});
}

} // namespace qv::bench
