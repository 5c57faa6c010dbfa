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

Rect Camera::worldRect() const {
    const Rect screen = screenRect();
    return {screenToWorld(screen.min), screenToWorld(screen.max)};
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
    return std::max(screenRect().size().y, 1.f) / (2 * std::max(halfHeight, 1e-3f));
}

void Camera::onEnable() {
    liveCameras.emplace_back(this);
}

void Camera::onDisable() {
    std::erase(liveCameras, this);
}

} // namespace qv
