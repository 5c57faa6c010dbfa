#pragma once

#include "engine/scene/component.h"

namespace qv {

// An upright, orthographic view of the world, centred on its node.
class Camera : public Component {
public:
    // World units from the centre to the top of the viewport.
    float halfHeight = 40;
    // The part of the screen it draws to, in fractions from the bottom left.
    Vec2 viewportMin{0}, viewportMax{1};

    // The live camera that was enabled last, or null.
    static Camera* main();

    // What the viewport shows.
    Rect worldRect() const;
    // The viewport, and screen points, are in Screen's design units.
    Rect screenRect() const;
    Vec2 worldToScreen(Vec2 world) const;
    Vec2 screenToWorld(Vec2 screen) const;
    float screenUnitsPerWorldUnit() const;

protected:
    void onEnable() override;
    void onDisable() override;

    FIELDS(halfHeight, viewportMin, viewportMax)

private:
    float unitsPerWorldUnit(const Rect& screen) const;
};

} // namespace qv
