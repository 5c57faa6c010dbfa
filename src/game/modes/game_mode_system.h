#pragma once

#include "engine/scene/scene.h"
#include "game/modes/game_mode.h"

namespace qv {

// Switches between the modes that share the road, behind the loading page.
class GameModeSystem : public Component {
public:
    // The scene's, or null.
    static GameModeSystem* instance() { return Scene::single<GameModeSystem>(); }
    // Starts as Main.
    static inline UI_type Current{};
    static inline bool IsTransitioning = false;
    // Holds IsTransitioning for its life; in a step, also when the step is abandoned.
    struct TransitionFlag {
        TransitionFlag() { IsTransitioning = true; }
        TransitionFlag(const TransitionFlag&) = delete;
        ~TransitionFlag() { IsTransitioning = false; }
    };

    // Real seconds before the new mode starts, and from then until another switch is allowed.
    float TransitionDelay = 0.5f, SettleDelay = 0.2f;

    // Both are dropped while a switch runs.
    static void Enter(UI_type type);
    static void ExitToMain();
    static bool Ready() { return instance() && !IsTransitioning; }
    static void MarkCurrent(UI_type type) { Current = type; }
    // The scene's mode that shows that page, or null.
    static IGameMode* Resolve(UI_type type);

private:
    void onCreate() override { Scene::setSingle(this); }
    Step switchOrRecover(UI_type to);
    Step switchTo(UI_type to, IGameMode& target);
    void leaveCurrentMode(bool toMain);
    static void setUpScreen(const ModeConfig& config);
    void restoreMainSurroundings() const;

    bool ecoBeforeMode_ = false;

    FIELDS(TransitionDelay, SettleDelay)
};

} // namespace qv
