/*
 * Poses the corners and the frame afresh each frame from the layout pose captured in onCreate, so
 * offsets never accumulate. While time_ holds a value, it drives the entrance: the corners
 * converge, overshoot and settle, and a scale punch starts as they meet. Once it is empty, what
 * remains is the idle bob and the pulse of the frame, if enabled.
 */
#include "game/ui/ui_equip_corners.h"

#include "engine/motion/ease.h"

namespace qv {

REGISTER_COMPONENT(UIEquipCorners)

namespace {

float wave(float period) {
    return static_cast<float>(std::sin(Time::unscaledTime() * 2 * pi / std::max(period, 1e-4f)));
}

} // namespace

UIEquipCorners::Piece UIEquipCorners::Piece::of(Node* node) {
    if (!node) return {};
    constexpr float diagonal = 0.70710677f;
    // Each corner's direction comes from the side of the parent's centre it lies on, zero counting
    // as positive. The diagonal has length 1, so a distance of 24 moves a corner about 17 on each
    // axis.
    const Vec2 side = node->localTransform().origin - node->parent()->rect().center();
    const auto* graphic = node->get<Graphic>();
    return {node,
            node->position(),
            node->scale(),
            {side.x >= 0 ? diagonal : -diagonal, side.y >= 0 ? diagonal : -diagonal},
            graphic ? graphic->color.a : 1};
}

void UIEquipCorners::Piece::pose(Vec2 offset, float scaleFactor, float alphaFactor) const {
    if (!node) return;
    node->setPosition(position + offset);
    node->setScale(scale * scaleFactor);
    if (auto* graphic = node->get<Graphic>()) graphic->color.a = alpha * alphaFactor;
}

void UIEquipCorners::Play() {
    // The flag outlives an inactive spell, and onEnable consumes it, so one Play gives one
    // entrance.
    playOnEnable_ = true;
    if (live()) onEnable();
}

void UIEquipCorners::onCreate() {
    for (Node* corner : corners) corners_.push_back(Piece::of(corner));
    frame_ = Piece::of(combinedFrame);
    idle_ = Piece::of(idleTarget ? idleTarget.get() : &node());
    impact_ = Piece::of(impactTarget ? impactTarget.get() : &node());
}

void UIEquipCorners::onEnable() {
    time_.reset();
    if (std::exchange(playOnEnable_, false) && entranceEnabled) time_ = 0;
    apply();
}

void UIEquipCorners::onLateUpdate() {
    if (time_) *time_ += Time::unscaledDelta();
    // An empty optional compares less than any number, so nothing happens here when no entrance is
    // running.
    if (time_ >= std::max(EntranceLength(), convergeDuration + impactDuration)) time_.reset();
    apply();
}

void UIEquipCorners::onDisable() {
    punch(0);
    frame_.pose({}, 1, 1);
    if (idle_.node) idle_.node->setPosition(idle_.position);
}

UIEquipCorners::Entrance UIEquipCorners::entrance() const {
    constexpr float frameAtImpact = 0.96f;
    if (!time_ || *time_ >= EntranceLength()) return {};
    if (*time_ < convergeDuration) {
        // With the defaults, a corner goes from 24 outside its place to 5 inside it in 0.14 s,
        // then back to 0 over the next 0.1 s. Neither division can be by zero, since a phase
        // without length is never entered.
        const float k = eased(Ease::OutQuad, *time_ / convergeDuration);
        return {lerp(entranceDistance, -overshoot, k), lerp(entranceScale, 1.f, k),
                lerp(entranceScale, frameAtImpact, k),
                fadeInDuration > 0 ? clamp01(*time_ / fadeInDuration) : 1};
    }
    const float k = eased(Ease::OutQuad, (*time_ - convergeDuration) / settleDuration);
    return {lerp(-overshoot, 0.f, k), 1, lerp(frameAtImpact, 1.f, k), 1};
}

void UIEquipCorners::apply() {
    const Entrance now = entrance();
    // The idle motion is 0 while the corners converge and grows to full strength as they settle,
    // so it blends in without a jump.
    const float settled = time_ ? clamp01((*time_ - convergeDuration) / std::max(settleDuration, 1e-4f)) : 1;
    const float idle = idleEnabled ? settled : 0;
    const Vec2 bob{0, idle * idleAmplitude * wave(idlePeriod)};

    for (const Piece& corner : corners_)
        corner.pose(corner.outward * now.distance + bob, now.cornerScale, now.alpha);
    frame_.pose({}, now.frameScale * (1 + idle * framePulseAmount * wave(framePulsePeriod)), now.alpha);
    if (idle_.node && idle_.node.get() != frame_.node.get()) idle_.node->setPosition(idle_.position + bob);

    // The punch fades as it swings: halfway through, with an amount of 0.04, it is 0.5 * 0.04 * 1,
    // a scale of 1.02.
    const float impact = time_ && impactDuration > 0 ? (*time_ - convergeDuration) / impactDuration : 1;
    punch(impact >= 0 && impact < 1 ? (1 - impact) * impactAmount * std::sin(pi * impact) : 0);
}

// Leaves the scale alone between punches, so that other animations may have it.
void UIEquipCorners::punch(float amount) {
    // The frame after a punch still writes once, with amount 0, to put the captured scale back.
    const bool wasPunched = std::exchange(punched_, amount > 0);
    if (impact_.node && (punched_ || wasPunched))
        impact_.node->setScale(impact_.scale * (1 + std::max(amount, 0.f)));
}

} // namespace qv
