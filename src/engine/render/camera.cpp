/*
 * Converts between world and screen positions, and tracks the enabled cameras in order so that the
 * newest is the main one. One scale, the viewport's height over twice halfHeight, serves both
 * axes, so the visible width follows from the viewport's proportions.
 */
#include "engine/render/camera.h"

#include "engine/host/application.h"

namespace qv {
namespace {

std::vector<Ref<Camera>> liveCameras;

} // namespace

REGISTER_COMPONENT(Camera)

Camera* Camera::main() {
    return liveCameras.empty() ? nullptr : liveCameras.back().get();
}

// The same arithmetic as screenToWorld, with the viewport taken once.
Rect Camera::worldRect() const {
    const Rect screen = screenRect();
    const Vec2 center = node().worldPosition(), screenCenter = screen.center();
    const float perWorldUnit = unitsPerWorldUnit(screen);
    return {center + (screen.min - screenCenter) / perWorldUnit,
            center + (screen.max - screenCenter) / perWorldUnit};
}

Rect Camera::screenRect() const {
    const Rect screen = Screen::rect();
    return {screen.at(viewportMin), screen.at(viewportMax)};
}

Vec2 Camera::worldToScreen(Vec2 world) const {
    return screenRect().center() + (world - node().worldPosition()) * screenUnitsPerWorldUnit();
}

Vec2 Camera::screenToWorld(Vec2 screen) const {
    return node().worldPosition() + (screen - screenRect().center()) / screenUnitsPerWorldUnit();
}

float Camera::screenUnitsPerWorldUnit() const {
    return unitsPerWorldUnit(screenRect());
}

float Camera::unitsPerWorldUnit(const Rect& screen) const {
    // A viewport 1080 units high with halfHeight 40 gives 1080 / 80 = 13.5. The lower limits keep
    // the scale positive, since other methods divide by it.
    return std::max(screen.size().y, 1.f) / (2 * std::max(halfHeight, 1e-3f));
}

void Camera::onEnable() {
    liveCameras.emplace_back(this);
}

void Camera::onDisable() {
    // Removes the camera wherever it stands; if it was the newest, the one enabled before it
    // becomes main again.
    std::erase(liveCameras, this);
}

} // namespace qv
