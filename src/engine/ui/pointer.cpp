/*
 * Tracks a single touch and turns the host's press, move, release and cancel into handler calls. A
 * press finds its target through the flattened UI; later moves concern the pressed node until a
 * drag begins, then the dragged one. Hooks run in the middle of these steps and may end or replace
 * the touch, so the shared state is updated before they are called.
 */
#include "engine/ui/pointer.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_field.h"

namespace qv {
namespace {

struct Touch {
    PointerEvent event;
    Ref<Node> pressed, dragged;
    bool down = false, inside = false;
};

Touch touch;

std::vector<PointerHandler*> handlersOf(const Node* node) {
    std::vector<PointerHandler*> handlers;
    if (node)
        for (const auto& component : node->components())
            if (auto* handler = dynamic_cast<PointerHandler*>(component.get()); handler && handler->live())
                handlers.push_back(handler);
    return handlers;
}

void send(Node* node, void (PointerHandler::*hook)(const PointerEvent&)) {
    // Copied, so that a hook that starts or ends a touch does not change what the remaining
    // handlers receive.
    const PointerEvent event = touch.event;
    for (PointerHandler* handler : handlersOf(node))
        if (handler->live()) guarded(std::string(node->name()), [&] { (handler->*hook)(event); });
}

// Padding stays unset when nothing on the node stops touches. The widest handler padding counts,
// and negative ones count as 0. The clip is tested without padding, so a widened area still ends
// at the clip's edge.
bool isHit(const UiItem& item, Vec2 point) {
    if (!item.touchable || (item.clip && !item.clip->contains(point))) return false;
    std::optional<float> padding;
    for (const auto& component : item.node->components()) {
        if (!component->enabled()) continue;
        if (const auto* handler = dynamic_cast<const PointerHandler*>(component.get()))
            padding = std::max(padding.value_or(0), handler->touchPadding);
        else if (const auto* graphic = dynamic_cast<const Graphic*>(component.get());
                 graphic && graphic->blocksTouch)
            padding = padding.value_or(0);
    }
    const Vec2 scale = item.node->worldScale();
    if (!padding || scale.x * scale.y < 1e-6f) return false;
    const Rect rect = item.node->rect();
    return Rect{rect.min - *padding, rect.max + *padding}.contains(item.node->toLocal(point));
}

bool wantsDrag(const Node* node) {
    return std::ranges::any_of(handlersOf(node), &PointerHandler::wantsDrag);
}

void beginDrag() {
    Node* node = touch.pressed;
    while (node && !wantsDrag(node)) node = node->parent();
    // With no taker the touch stays a plain press, which can still click, and later moves past the
    // threshold ask again.
    if (!node) return;
    touch.dragged = node;
    touch.event.dragging = true;
    // Clearing the pressed node as its up is sent leaves endTouch no second up or click to send.
    if (node != touch.pressed) send(std::exchange(touch.pressed, nullptr), &PointerHandler::onPointerUp);
    send(node, &PointerHandler::onBeginDrag);
}

void endTouch(bool mayClick) {
    // Clearing the flag first makes a cancel from inside one of these hooks do nothing.
    if (!std::exchange(touch.down, false)) return;
    // Decided before the up is sent, because that hook may move or hide the node.
    const bool clicks = mayClick && touch.pressed && Pointer::targetAt(touch.event.position) == touch.pressed;
    send(touch.pressed, &PointerHandler::onPointerUp);
    if (clicks) send(touch.pressed, &PointerHandler::onClick);
    send(touch.dragged, &PointerHandler::onEndDrag);
}

} // namespace

bool Pointer::isDown() {
    return touch.down;
}

Vec2 Pointer::position() {
    return touch.event.position;
}

std::vector<Node*> Pointer::nodesAt(Vec2 point) {
    // Rectangles must be current before they are tested.
    Scene::layoutNow();
    std::vector<Node*> nodes;
    for (const UiItem& item : flattenUi())
        if (isHit(item, point)) nodes.push_back(item.node);
    std::ranges::reverse(nodes);
    return nodes;
}

Node* Pointer::targetAt(Vec2 point) {
    const std::vector<Node*> nodes = nodesAt(point);
    // Only the frontmost node counts: if neither it nor its ancestors have handlers, the result is
    // null, even with a handler behind it.
    Node* node = nodes.empty() ? nullptr : nodes.front();
    while (node && handlersOf(node).empty()) node = node->parent();
    return node;
}

void Pointer::press(Vec2 point) {
    cancel();
    touch = {{point, point}, targetAt(point), nullptr, true, true};
    // Told of presses on nothing too, so that these take the focus from a text field.
    TextInput::pressedOn(touch.pressed);
    send(touch.pressed, &PointerHandler::onPointerDown);
}

void Pointer::move(Vec2 point) {
    if (!touch.down || point == touch.event.position) return;
    touch.event.delta = point - touch.event.position;
    touch.event.position = point;
    // Measured from the press, not from the last move: steps of 12 and 9 in one direction make 21
    // and begin a drag. That same move then also sends onDrag.
    if (!touch.event.dragging && distance(point, touch.event.pressPosition) >= dragThreshold) beginDrag();
    // A handler that pauses the game has ended the touch.
    if (!touch.down) return;
    if (touch.event.dragging) return send(touch.dragged, &PointerHandler::onDrag);
    const bool wasInside = std::exchange(touch.inside, targetAt(point) == touch.pressed);
    if (wasInside && !touch.inside) send(touch.pressed, &PointerHandler::onPointerExit);
}

void Pointer::release(Vec2 point) {
    // Delivers the last step first, so the click test uses the final position.
    move(point);
    endTouch(true);
}

void Pointer::cancel() {
    endTouch(false);
}

} // namespace qv
