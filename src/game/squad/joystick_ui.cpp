/*
 * Turns a press and drag into a direction and shows the stick at the point of the press until
 * release.
 */
#include "game/squad/joystick_ui.h"

#include "game/ui/ui_system.h"

namespace qv {

REGISTER_COMPONENT(FloatingJoystick)
REGISTER_COMPONENT(Joystick_UI)

void FloatingJoystick::onPointerDown(const PointerEvent& event) {
    background->setWorldPosition(event.position);
    handle->setPosition(Vec2(0));
    background->setActive(true);
}

void FloatingJoystick::onDrag(const PointerEvent& event) {
    // With a reach of 100, dragging 50 to the right gives (0.5, 0), and dragging 300 is cut to (1,
    // 0).
    direction_ = (event.position - event.pressPosition) / reach;
    if (length(direction_) > 1) direction_ = normalized(direction_);
    handle->setPosition(direction_ * reach);
}

// Also runs on disable, so a joystick hidden in mid-drag leaves no direction behind.
void FloatingJoystick::release() {
    direction_ = Vec2(0);
    setActive(background, false);
}

void Joystick_UI::onCreate() {
    CommonUIBase::onCreate();
    Joystick = node().findInChildren<FloatingJoystick>();
}

FloatingJoystick* Joystick_UI::findJoystick() {
    const Joystick_UI* screen = UISystem::exists() ? ui().GetUI<Joystick_UI>() : nullptr;
    return screen ? screen->Joystick.get() : nullptr;
}

} // namespace qv
