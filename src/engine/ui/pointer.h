#pragma once

#include "engine/scene/component.h"

namespace qv {

// Positions are the UI's world space: design units from the screen's centre.
struct PointerEvent {
    Vec2 position{0}, pressPosition{0}, delta{0};
    bool dragging = false;
};

// Makes its node's rectangle touchable. A touch goes to the nearest node with handlers, going up from the
// one that was hit, and stays with it until the release: up, then click, then end of drag.
class PointerHandler : public Component {
public:
    // Widens the touchable area on every side.
    float touchPadding = 0;
    FIELDS(touchPadding)

    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    // Released over the node that was pressed.
    virtual void onClick(const PointerEvent&) {}
    // The pressed pointer has left the node.
    virtual void onPointerExit(const PointerEvent&) {}

    // A drag goes to the nearest handler, going up, that wants one. When that is on another node than the
    // pressed one, the press ends there and then, without a click.
    virtual bool wantsDrag() const { return false; }
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onEndDrag(const PointerEvent&) {}
};

namespace Pointer {

inline constexpr float dragThreshold = 20;

bool isDown();
Vec2 position();
// Every touchable node under a point, front to back.
std::vector<Node*> nodesAt(Vec2 point);
// The node whose handlers a press there would reach, if any.
Node* targetAt(Vec2 point);

// For hosts.
void press(Vec2 point);
void move(Vec2 point);
void release(Vec2 point);
// A release without a click.
void cancel();

} // namespace Pointer
} // namespace qv
