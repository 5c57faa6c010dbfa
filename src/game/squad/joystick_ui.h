#pragma once

#include "engine/ui/pointer.h"
#include "game/ui/ui_base.h"

namespace qv {

// Appears under the finger wherever its node is pressed.
class FloatingJoystick final : public PointerHandler {
public:
    // No longer than 1, and zero while it is not pressed.
    Vec2 Direction() const { return direction_; }

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent&) override { release(); }
    bool wantsDrag() const override { return true; }
    void onDrag(const PointerEvent& event) override;

private:
    void onDisable() override { release(); }
    void release();

    Ref<Node> background, handle;
    // How far the handle goes at full tilt.
    float reach = 100;
    FIELDS_WITH(PointerHandler, background, handle, reach)

    Vec2 direction_{0};
};

// Behind every other screen, so that it gets the touches that nothing else wants.
class Joystick_UI final : public CommonUIBase {
public:
    static constexpr std::string_view UIPath = "UI/Background/Joystick";

    Ref<FloatingJoystick> Joystick;

    // Null until the screen has been loaded.
    static FloatingJoystick* findJoystick();

private:
    void onCreate() override;
};

} // namespace qv
