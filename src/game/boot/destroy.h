#pragma once

#include "engine/scene/component.h"

namespace qv {

// Deactivates its node a set time after each activation.
class Destroy : public Component {
public:
    float Destroy_Time = 1;
    bool Unscaled = false;
    FIELDS(Destroy_Time, Unscaled)

    // Activates the node and starts the time over.
    void Active();

private:
    void onEnable() override { restart(timer_, countDown()); }
    void onDisable() override;
    Step countDown();

    StepHandle timer_;
};

} // namespace qv
