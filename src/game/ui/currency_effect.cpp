/*
 * Flies a currency icon from its source to a destination and draws the sparkles for a landing. Set
 * places the icon near the source and chains a short burst outwards to a flight, which ends in
 * OnComplete. There the landing callback and sound run if there was a destination, and the icon
 * goes back to the preloader. The sparkles are separate: Emit records a burst, and draw works out
 * its look from its age.
 */
#include "game/ui/currency_effect.h"

#include "base/random.h"
#include "game/boot/game_root.h"
#include "game/boot/preloader.h"
#include "game/sound/sound_manager.h"

namespace qv {

REGISTER_COMPONENT(CurrencyEffect)
REGISTER_COMPONENT(CurrencyEffectDestination)
ASSET_PATH(CurrencyEffect, "UI/Item/CurrencyEffect", true, Global);

namespace {

Vec2 pointInCircle(float radius) {
    // The square root spreads points evenly over the area instead of crowding the centre. For
    // radius 20, a random 0.25 gives a distance of 10, and a quarter of the circle's area lies
    // within that.
    const float reach = radius * std::sqrt(cosmeticRandom(0, 1));
    return direction(cosmeticRandom(0, 360)) * reach;
}

} // namespace

Tween CurrencyEffect::Set(Parameters parameters) {
    param = std::move(parameters);
    image->sprite = param.sprite;
    node().setWorldPosition(param.from + pointInCircle(20));
    node().setScale(param.scale);

    // Measured from the scattered start, so the node must have been placed before this.
    const Vec2 burstPoint = node().worldPosition() + pointInCircle(200);
    const Tween burst =
        tweenWorldPosition(node(), burstPoint, 0.3f * cosmeticRandom(0.9f, 1.1f)).ease(Ease::OutQuart);
    return sequence(*this).append(burst).append(flyFrom(burstPoint)).unscaled().onComplete([this] {
        OnComplete();
    });
}

Tween CurrencyEffect::flyFrom(Vec2 burstPoint) {
    const float pace = cosmeticRandom(0.8f, 1.2f);
    if (!param.targetTransform && !param.to) return tweenScale(node(), 0, 0.3f * pace).ease(Ease::InBack);
    const auto follow = [this, burstPoint](float t) {
        // A moving target is followed on every step. Its position is kept in param.to, so the
        // flight still has an end point if targetTransform becomes empty on the way.
        if (param.targetTransform) param.to = param.targetTransform->worldPosition();
        node().setWorldPosition(lerp(burstPoint, param.to.value_or(burstPoint), t));
    };
    return tween(*this, 0.5f * pace, follow).ease(Ease::InQuart);
}

void CurrencyEffect::OnComplete() {
    if (param.targetTransform || param.to) {
        // The callback gets the landing point, so it has to run before the icon is given back.
        runOnce(param.onEnd, node().worldPosition());
        Sound_manager::PlaySfx(SfxType::Tick);
    }
    GameRoot::Instance().preloader().Destroy(*this);
}

void CurrencyEffectDestination::Emit(Vec2 position) {
    // Finished bursts are removed here, not in draw, so they may stay in the list until the next
    // Emit; draw skips them by their age.
    std::erase_if(bursts_,
                  [this](const Burst& burst) { return Time::unscaledTime() - burst.time >= lifetime; });
    // The position is stored in the node's own space, so a burst moves along with the node.
    if (particle) bursts_.push_back({node().toLocal(position), Time::unscaledTime(), cosmeticRandom(0, 360)});
}

void CurrencyEffectDestination::draw(Painter& painter, const Affine& transform, float opacity) {
    for (const Burst& burst : bursts_) {
        const auto age = static_cast<float>(Time::unscaledTime() - burst.time) / lifetime;
        for (int i = 0; i < count && age < 1; ++i) {
            // The sparkles are spaced evenly around the circle, 72 degrees apart for a count of 5,
            // and slow down as they near the full reach.
            const Vec2 centre = burst.position + direction(burst.angle + 360.f * i / count) * reach *
                                                     eased(Ease::OutCubic, age);
            // Half the side, shrinking slowly at first: a size of 48 gives 24 at the start, 18 at
            // half the lifetime and 0 at the end.
            const Vec2 half(particleSize * (1 - age * age) / 2);
            painter.sprite(particle, transform, {centre - half, centre + half},
                           {color.withAlpha(color.a * opacity)});
        }
    }
}

} // namespace qv
