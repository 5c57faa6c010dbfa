/*
 * Scrolls by moving the content node, whose position is the only record of the offset. Drag events
 * move it at once and add up the frame's movement; the late update turns that sum into a speed,
 * which after the release carries the content on, fading, while overshoot is pulled back.
 */
#include "engine/ui/scroll_view.h"

#include "engine/scene/scene.h"

namespace qv {
namespace {

// Per second.
constexpr float frictionRate = 2.5f, springRate = 14, velocitySmoothing = 20;
constexpr float overshootGive = 0.35f, restingSpeed = 5;

} // namespace

REGISTER_COMPONENT(ScrollView)

float ScrollView::offset() const {
    return along(content->position());
}

float ScrollView::range() const {
    // Content smaller than the view gives 0, so it cannot be scrolled to another offset.
    const Vec2 excess = content->size() - node().size();
    return std::max(horizontal ? excess.x : excess.y, 0.f);
}

void ScrollView::scrollTo(float offset) {
    Scene::layoutNow();
    velocity_ = 0;
    place(std::clamp(offset, 0.f, range()));
}

void ScrollView::reveal(const Node& item) {
    Scene::layoutNow();
    scrollTo(offset() + along(node().rect().center() - node().toLocal(item.worldRect().center())));
}

void ScrollView::onBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = draggedThisFrame_ = 0;
}

void ScrollView::onDrag(const PointerEvent& event) {
    const bool overshooting = offset() < 0 || offset() > range();
    // Past either end the content follows at 0.35: a drag of 20 moves it 7.
    const float moved = along(event.delta) * (overshooting ? overshootGive : 1);
    draggedThisFrame_ += moved;
    place(offset() + moved);
}

void ScrollView::onDisable() {
    dragging_ = false;
    velocity_ = 0;
}

void ScrollView::onLateUpdate() {
    const float delta = Time::unscaledDelta();
    if (delta <= 0) return;
    if (dragging_) {
        // Taking the sum resets it, so a finger held still feeds in zeros and the speed dies down
        // before the release.
        velocity_ = lerp(velocity_, std::exchange(draggedThisFrame_, 0) / delta, velocitySmoothing * delta);
        return;
    }
    const float overshoot = offset() - std::clamp(offset(), 0.f, range());
    if (overshoot == 0 && std::abs(velocity_) < restingSpeed) return;
    velocity_ *= std::exp(-(overshoot == 0 ? frictionRate : 2 * springRate) * delta);
    // The last half unit is removed whole; a mere share each frame would only approach the edge.
    const float pullBack = std::abs(overshoot) < 0.5f ? overshoot : overshoot * clamp01(springRate * delta);
    place(offset() + velocity_ * delta - pullBack);
}

void ScrollView::place(float offset) {
    const Vec2 position = content->position();
    content->setPosition(horizontal ? Vec2(-offset, position.y) : Vec2(position.x, offset));
}

} // namespace qv
