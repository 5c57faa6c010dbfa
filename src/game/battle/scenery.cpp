/*
 * Places the camera rig for the screen's width and drifts clouds in a loop. The rig follows screen
 * resizes unless HoldAt has pinned it, and Release returns it to the fitted place.
 */
#include "game/battle/scenery.h"

#include "engine/host/application.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace qv {

REGISTER_COMPONENT(Camera2D_Setup)
REGISTER_COMPONENT(CloudDrift)

void Camera2D_Setup::onEnable() {
    whileEnabled(Screen::resized().subscribe([this] { Apply(); }));
    Apply();
}

void Camera2D_Setup::HoldAt(Vec2 position) {
    heldAt_ = position;
    node().setPosition(position);
}

void Camera2D_Setup::Release() {
    heldAt_.reset();
    Apply();
}

void Camera2D_Setup::Apply() {
    if (heldAt_) return node().setPosition(*heldAt_);
    // With leftmost -20, a view 30 wide moves the rig to -5, while one 50 wide leaves it at 0.
    if (const Camera* camera = node().findInChildren<Camera>())
        node().setPosition({std::min(0.f, leftmost + camera->worldRect().size().x / 2), 0});
}

// It swells in at one end and thins out at the other, so that it never crosses the hill.
void CloudDrift::onUpdate() {
    constexpr float fadeLength = 4;
    Vec2 position = node().position();
    position.x += speed * Time::delta();
    if (position.x > to) position.x = from;
    node().setPosition(position);
    // The nearer end decides: scale 0 there hides the jump back to the start.
    node().setScale(smoothstep(std::min(position.x - from, to - position.x) / fadeLength));
}

} // namespace qv
