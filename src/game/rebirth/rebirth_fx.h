#pragma once

#include "engine/scene/scene.h"

namespace qv {

// Runs a rebirth: stops the battle, plays the ceremony on its node, and at its end performs the rebirth.
class Rebirth_FX final : public Component {
public:
    // The scene's rebirth is under way.
    static bool IsPlaying();

    // False, with a toast, below the stage from which a rebirth pays.
    static bool passGate();
    // An ad boost shows its ad first.
    void Rebirth_Start();
    void Rebirth_Start_By_Ad() { Start_Internal(); }
    void Start_Internal();
    void Rebirth();

private:
    void onCreate() override { Scene::setSingle(this); }
    void onEnable() override;
    void onDisable() override;
    Step play();

    // The confirmation, which the rebirth closes.
    Ref<Node> Rebirth_Panel_obj;
    FIELDS(Rebirth_Panel_obj)

    bool pausedBattle_ = false;
    bool playing_ = false;
};

} // namespace qv
