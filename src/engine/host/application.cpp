/*
 * Holds the application's state and screen measurements, and drives each frame. runFrame()
 * advances the scene in a fixed order, from physics through updates and tweens to late updates,
 * layouts and destruction, and paint() then draws the result. Sizes are kept in pixels and
 * converted to units on request, so a resize needs no other values brought up to date.
 */
#include "engine/host/application.h"

#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/render/painter.h"
#include "engine/render/world.h"
#include "engine/scene/scene_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "engine/ui/screen_cover.h"

namespace qv {
namespace {

bool quitting = false, hasFocus = true, inBackground = false;
int frameRate = 60;

Vec2 screenPixels = Screen::referenceSize;
Insets safeAreaPixels;

float pixelsPerUnit() {
    // The smaller ratio makes the whole reference area fit. With a reference of 1000 by 500, a
    // screen of 2000 by 2000 pixels gives min(2, 4) = 2, and so 1000 by 1000 units.
    return std::min(screenPixels.x / Screen::referenceSize.x, screenPixels.y / Screen::referenceSize.y);
}

} // namespace

void Application::quit() {
    quitting = true;
}

void Application::cancelQuit() {
    quitting = false;
}

bool Application::quitRequested() {
    return quitting;
}

int Application::targetFrameRate() {
    return frameRate;
}

void Application::setTargetFrameRate(int framesPerSecond) {
    frameRate = framesPerSecond > 0 ? framesPerSecond : 60;
}

bool Application::focused() {
    return hasFocus;
}

bool Application::paused() {
    return inBackground;
}

Event<>& Application::backPressed() {
    static Event<> event;
    return event;
}

void Application::runFrame(double elapsedSeconds) {
    SceneState& scene = SceneState::get();
    Time::beginFrame(elapsedSeconds);
    // Runs as many times as the elapsed time calls for, perhaps not at all; interpolation follows
    // once, after the last step.
    while (Time::nextFixedStep()) {
        scene.runFixedSteps();
        Physics::step();
    }
    Physics::interpolate();
    scene.runUpdates();
    Steps::resumeDue();
    updateTweens();
    scene.runLateUpdates();
    scene.runLayouts();
    scene.runEndOfFrame();
    Steps::resumeEndOfFrame();
    scene.destroyPending();
    // Laid out again because end-of-frame work and destruction come after the first pass.
    scene.runLayouts();
}

void Application::paint(Painter& painter) {
    SceneState::get().runLayouts();
    painter.begin(screenPixels, pixelsPerUnit());
    const UiFrame ui;
    // The world is drawn first, so what the interface surely paints over opaque is left out of it.
    painter.setView(Screen::rect());
    painter.setHidden(ui.opaque());
    paintWorld(painter, WorldCover::uncovered(Screen::rect()));
    painter.setHidden({});
    ui.paint(painter);
}

void Application::setFocused(bool focused) {
    if (std::exchange(hasFocus, focused) != focused) SceneState::get().notifyFocus(focused);
}

void Application::setPaused(bool paused) {
    if (paused == inBackground) return;
    Pointer::cancel();
    // Focus is lost before the pause is announced and comes back after the resume, so listeners
    // see the two nested.
    if (paused) setFocused(false);
    inBackground = paused;
    SceneState::get().notifyPause(paused);
    if (!paused) setFocused(true);
}

void Application::shutDown() {
    setPaused(true);
    SceneState& scene = SceneState::get();
    // The scene's nodes are destroyed completely before the lasting ones.
    for (Node* root : {&scene.sceneRoot, &scene.lastingRoot}) {
        for (Node* node : root->children()) node->destroy();
        scene.destroyPending();
    }
}

Vec2 Screen::size() {
    return screenPixels / pixelsPerUnit();
}

Rect Screen::rect() {
    return {size() * -0.5f, size() * 0.5f};
}

Vec2 Screen::pixelSize() {
    return screenPixels;
}

Insets Screen::safeInsets() {
    const float scale = pixelsPerUnit();
    const Insets& pixels = safeAreaPixels;
    return {pixels.left / scale, pixels.top / scale, pixels.right / scale, pixels.bottom / scale};
}

Vec2 Screen::fromPixels(Vec2 pixel) {
    // Pixels count down from the top left corner, units up from the centre, hence the shift by
    // half a screen and the flipped y.
    return (pixel - screenPixels * 0.5f) * Vec2(1, -1) / pixelsPerUnit();
}

Event<>& Screen::resized() {
    static Event<> event;
    return event;
}

void Screen::resize(Vec2 pixelSize, Insets safePixels) {
    // At least one pixel each way keeps the scale above zero, as other methods divide by it.
    screenPixels = {std::max(pixelSize.x, 1.f), std::max(pixelSize.y, 1.f)};
    safeAreaPixels = safePixels;
    resized().raise();
}

} // namespace qv
