#pragma once

#include "app/game_app.h"
#include "base/event.h"
#include "engine/host/clocks.h"
#include "engine/scene/node.h"

#include <span>

namespace qv {

class Text;

struct PlayOptions {
    LocalOptions device{.language = "en", .memoryMb = 4096};
    std::uint64_t seed = 1;
    DateTime now = DateTime::of(2026, 1, 5, 9);
    Vec2 size{540, 960};
    // Off: the save is marked as having finished the guide, so that a script starts with the whole lobby.
    bool guide = false;
};

// Plays the real game on a simulated clock through real pointer and key events. One to a process.
// Whatever cannot be done throws Error.
class Player {
public:
    static constexpr double frameSeconds = 1.0 / 60;

    // Sets the providers up; nothing of the game runs before launch().
    explicit Player(const PlayOptions& options);

    // Starts the game and plays until the boot cover is gone.
    void boot();
    void launch() { game_.launch(); }

    void frame();
    void wait(double seconds);
    // False when the time runs out first.
    bool waitUntil(const std::function<bool()>& condition, double seconds = 10);
    // Raised after every simulated frame.
    Event<> ticked;

    // A target is a node's name or the end of its path. One that is hidden or covered fails.
    void tap(std::string_view target) { hold(target, 0); }
    void hold(std::string_view target, double seconds);
    void drag(std::string_view from, std::string_view to);
    bool canReach(std::string_view target) const;
    // False, and nothing done, when the target cannot be reached.
    bool tryTap(std::string_view target) { return tryHold(target, 0); }
    bool tryHold(std::string_view target, double seconds);
    // Taps the first of the targets that can be reached, looking at the screen once; false when none can.
    bool tryTapFirst(std::span<const char* const> targets);

    void holdAt(Vec2 point, double seconds);
    // Stays at the end for `lingerSeconds` before letting go.
    void dragAt(Vec2 from, Vec2 to, double lingerSeconds = 0);
    void back();
    // Backs out of every popup. That claims the gems of a daily check which opened by itself.
    void lobby();
    static bool isPopupOnTop();
    // Nothing is open over the lobby's page.
    static bool isLobbyOnTop();
    void away(double seconds);

    void expect(std::string_view text);
    bool shows(std::string_view text) const;
    std::vector<Text*> labels() const;
    std::vector<Node*> buttons() const;
    // The visible node that a target names.
    Node& visible(std::string_view target) const;
    Node* findVisible(std::string_view target) const;
    // Where a press reaches that node or one inside it.
    static std::optional<Vec2> touchPoint(const Node& node);
    void shot(const std::string& file) const;

    ManualClock& clock() { return clock_; }
    GameApp& game() { return game_; }
    const PlayOptions& options() const { return options_; }

private:
    std::optional<Vec2> findPoint(std::string_view target) const;
    Vec2 reach(std::string_view target) const;

    PlayOptions options_;
    ManualClock clock_;
    GameApp game_;
};

} // namespace qv
