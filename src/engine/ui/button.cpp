/*
 * Turns pointer events into a click and a short squash, both only while accepts() holds. Press and
 * release just record the state and its time; squash() derives the scale from the clock whenever
 * it is asked, so nothing has to be updated per frame.
 */
#include "engine/ui/button.h"

#include "engine/motion/ease.h"
#include "engine/ui/image.h"

namespace qv {
namespace {

constexpr double pressSeconds = 0.05, releaseSeconds = 0.2;

} // namespace

REGISTER_COMPONENT(Button)

void Button::setInteractable(bool value) {
    if (std::exchange(interactable, value) != value) showState();
}

bool Button::accepts() const {
    for (const Node* at = &node(); at; at = at->parent())
        if (const auto* group = at->get<CanvasGroup>(); group && group->enabled() && !group->interactable)
            return false;
    return interactable && live();
}

Vec2 Button::squash() const {
    const double since = Time::realtime() - changedAt_;
    const float depth = held_ ? eased(Ease::OutQuad, static_cast<float>(since / pressSeconds))
                              : 1 - eased(Ease::OutBack, static_cast<float>(since / releaseSeconds), 3);
    // Flattens more than it narrows: fully pressed at a depth of 0.07, it is drawn at 0.951 by
    // 0.909.
    return Vec2(1) - Vec2(0.7f, 1.3f) * depth * pressDepth;
}

void Button::onPointerDown(const PointerEvent&) {
    held_ = accepts();
    if (held_) changedAt_ = Time::realtime();
}

void Button::onPointerUp(const PointerEvent&) {
    if (std::exchange(held_, false)) changedAt_ = Time::realtime();
}

void Button::onClick(const PointerEvent&) {
    if (accepts()) clicked.raise();
}

void Button::onEnable() {
    held_ = false;
    showState();
}

void Button::showState() {
    auto* image = disabledSprite ? node().get<Image>() : nullptr;
    if (!image) return;
    // Remembers the normal sprite only while it is showing; otherwise a second call when disabled
    // would overwrite it with the disabled one.
    if (image->sprite != disabledSprite) enabledSprite_ = image->sprite;
    image->sprite = interactable && enabledSprite_ ? enabledSprite_ : disabledSprite;
}

} // namespace qv
