#pragma once

#include "engine/scene/component.h"

namespace qv {

// Above the camera: slides it sideways so that a narrow screen still shows the house.
class Camera2D_Setup : public Component {
public:
    // The world x that must stay in view.
    float leftmost = 0;
    FIELDS(leftmost)

    void Apply();
    // A side run's arena keeps the rig there, whatever the screen's shape, until Release.
    void HoldAt(Vec2 position);
    void Release();

private:
    void onEnable() override;

    std::optional<Vec2> heldAt_;
};

// Carries its node along x, and round again.
class CloudDrift : public Component {
public:
    float speed = 0.5f, from = 0, to = 1;
    FIELDS(speed, from, to)

private:
    void onUpdate() override;
};

} // namespace qv
