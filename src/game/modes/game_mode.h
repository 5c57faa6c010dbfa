#pragma once

#include "engine/motion/step.h"
#include "engine/scene/geometry.h"

namespace qv {

enum class UI_type;

struct ModeConfig {
    UI_type Page{};
    bool HideIngameHud = false;
    bool ShowForcedAds = false;
    bool ShowBanner = false;
    // Otherwise the squad starts at UnitSpawnPos.
    bool UseSceneStartSpawn = true;
    Vec2 UnitSpawnPos{0};
    // The camera's half height; 0 leaves it as it is.
    float CameraSize = 0;
};

// A component of the game scene that GameModeSystem can switch to.
class IGameMode {
public:
    virtual ModeConfig Config() const = 0;
    // Runs behind the loading page, with the pages and the squad in place.
    virtual Step Enter_Content() = 0;
    virtual void Start_Content() = 0;
    virtual void Exit_Content() = 0;

protected:
    ~IGameMode() = default;
};

} // namespace qv
