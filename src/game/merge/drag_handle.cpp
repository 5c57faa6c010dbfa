/*
 * Turns pointer events into a tap or a drag, and animates the node's scale. A press on a handle
 * that holds an item sets _isPressed, and its release is the tap unless tapsOnClick leaves that to
 * onClick. A drag clears _isPressed, so its release is not a tap as well, and lifts the node until
 * onEndDrag or ForceEndDrag. Scale animations share one handle, scaling_, so a new one replaces
 * the last.
 */
#include "game/merge/drag_handle.h"

#include "engine/ui/canvas.h"
#include "game/boot/vibration_helper.h"

namespace qv {
namespace {

constexpr float FusionHighlightScale = 1.05f;
constexpr float ScaleAnimDuration = 0.15f;

int sortingOrderAround(const Node& node) {
    // Starts at the parent, because the node's own canvas is the one being set. Under a canvas of
    // order 10, setLifted gives 11.
    for (const Node* above = node.parent(); above; above = above->parent())
        if (const Canvas* canvas = above->get<Canvas>(); canvas && canvas->overrideSorting)
            return canvas->sortingOrder;
    return 0;
}

} // namespace

void buzzForAim() {
    VibrationHelper::VibrateShort(30);
}

void DragHandle::onPointerDown(const PointerEvent&) {
    _isPressed = holdsItem();
    if (_isPressed) animate({{PressScale, PressAnimDuration}});
}

void DragHandle::onPointerUp(const PointerEvent&) {
    if (!std::exchange(_isPressed, false)) return;
    animate({{1.05f, 0.08f}, {0.98f, 0.06f}, {1, 0.05f}});
    if (!tapsOnClick && holdsItem()) tapped();
}

void DragHandle::onClick(const PointerEvent& event) {
    if (tapsOnClick && !event.dragging && holdsItem()) tapped();
}

void DragHandle::onBeginDrag(const PointerEvent& event) {
    if (!holdsItem()) return;
    _isPressed = false;
    ResetScale();
    setLifted(true);
    const Node& parent = *node().parent();
    // Keeps the grabbed point under the pointer. A node at (100, 50) pressed at (90, 40) has
    // offset (10, 10), so a pointer at (200, 100) asks confine for (210, 110).
    _dragOffset = parent.toLocal(node().worldPosition()) - parent.toLocal(event.pressPosition);
    pickedUp();
}

void DragHandle::onDrag(const PointerEvent& event) {
    if (!_isDragging) return;
    const Node& parent = *node().parent();
    node().setWorldPosition(parent.toWorld(confine(parent.toLocal(event.position) + _dragOffset)));
    carried(event.position);
}

void DragHandle::onEndDrag(const PointerEvent& event) {
    if (!_isDragging) return;
    // Put down before dropped runs: if the drop disables this node, onDisable finds no drag left
    // to cancel.
    setLifted(false);
    dropped(event.position);
}

void DragHandle::ForceEndDrag() {
    if (!_isDragging) return;
    setLifted(false);
    dragCancelled();
    ResetScale();
}

void DragHandle::onDisable() {
    ForceEndDrag();
    ResetScale();
    _isPressed = false;
}

// In the hand it draws over the rest of its screen, and the pointer sees what lies below it.
void DragHandle::setLifted(bool lifted) {
    _isDragging = lifted;
    node().getOrAdd<CanvasGroup>().blocksTouch = !lifted;
    Canvas& canvas = node().getOrAdd<Canvas>();
    canvas.overrideSorting = lifted;
    canvas.sortingOrder = sortingOrderAround(node()) + 1;
}

void DragHandle::showMarks(bool outline, bool upgrade) {
    setActive(FusionAble_obj, outline);
    setActive(FusionUpgrade_obj, upgrade);
}

void DragHandle::swell(bool on) {
    animate({{on ? FusionHighlightScale : 1, ScaleAnimDuration}});
}

void DragHandle::PlaySpawnBounce() {
    node().setScale(0);
    animate({{1.1f, 0.15f}, {0.95f, 0.08f}, {1.02f, 0.06f}, {1, 0.05f}});
}

void DragHandle::ResetScale() {
    scaling_.stop();
    node().setScale(_normalScale);
}

void DragHandle::animate(std::vector<Leg> legs) {
    // A handle that is not live takes the last leg's scale at once. legs must not be empty.
    if (live())
        restart(scaling_, scaleThrough(std::move(legs)));
    else
        node().setScale(_normalScale * legs.back().scale);
}

Step DragHandle::scaleThrough(std::vector<Leg> legs) {
    for (const Leg& leg : legs) {
        // Starts from the present scale, so an interrupted animation does not jump. Legs multiply
        // the normal scale: 0.9 on a normal scale of 2 aims for 1.8.
        const Vec2 from = node().scale(), to = _normalScale * leg.scale;
        for (float elapsed = 0; elapsed < leg.seconds; elapsed += Time::unscaledDelta()) {
            node().setScale(lerp(from, to, smoothstep(elapsed / leg.seconds)));
            co_await nextFrame();
        }
        // The loop stops short of the end, so the exact scale is set here. A leg of zero seconds
        // does only this.
        node().setScale(to);
    }
}

} // namespace qv
