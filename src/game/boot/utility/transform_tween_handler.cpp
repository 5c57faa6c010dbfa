/*
 * Animates a node's position, rotation and scale, keeping for each run its tween and a way back to
 * the value it started from. World and local moves share the position channel, so stopping or
 * rewinding it affects both. A target must be set before a tween is started.
 */
#include "game/boot/utility/transform_tween_handler.h"

#include <ranges>

namespace qv {

template <class T>
Tween TransformTweenHandler::Channel::run(Node& node, T (Node::*get)() const, void (Node::*set)(T), T to,
                                          float duration) {
    const Ref<Node> target = &node;
    // Both lambdas test target at each call: once it is null, reads give the goal and writes do
    // nothing.
    const auto read = [=] { return target ? (*target.*get)() : to; };
    const auto write = [=](T value) {
        if (target) (*target.*set)(value);
    };
    std::erase_if(runs_, [](const Run& earlier) { return !earlier.tween.active(); });
    runs_.push_back(
        {tweenValue(*this, read, write, to, duration), [write, start = read()] { write(start); }});
    return runs_.back().tween;
}

void TransformTweenHandler::Channel::complete() {
    // runs_ is emptied first, so a tween started during completion cannot alter the list being
    // walked.
    for (const Run& running : std::exchange(runs_, {})) running.tween.onComplete({}).complete();
}

void TransformTweenHandler::Channel::rewind() {
    // Newest first: if one run began at 0 and a second at 5, this writes 5, then 0.
    for (const Run& running : runs_ | std::views::reverse)
        if (running.tween.active()) running.undo();
    killTweens(*this);
}

Tween TransformTweenHandler::TweenMove(Vec2 position, float duration) {
    return position_.run<Vec2>(*target_, &Node::worldPosition, &Node::setWorldPosition, position, duration);
}

Tween TransformTweenHandler::TweenLocalMove(Vec2 localPosition, float duration) {
    return position_.run<Vec2>(*target_, &Node::position, &Node::setPosition, localPosition, duration);
}

Tween TransformTweenHandler::TweenRotate(float rotation, float duration) {
    // From 350 to 10 the remainder is 20, so the tween runs on to 370.
    const float nearest = target_->rotation() + std::remainder(rotation - target_->rotation(), 360.f);
    return rotation_.run<float>(*target_, &Node::rotation, &Node::setRotation, nearest, duration);
}

Tween TransformTweenHandler::TweenScale(Vec2 scale, float duration) {
    return scale_.run<Vec2>(*target_, &Node::scale, &Node::setScale, scale, duration);
}

void TransformTweenHandler::KillAll() {
    KillPosition();
    KillRotation();
    KillScale();
}

} // namespace qv
