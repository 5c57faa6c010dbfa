/*
 * Runs full-screen flashes on one shared instance, built at the first flash under the scene's
 * lasting root. Burst and Play both go through begin, which sorts the canvas, tints the panel and
 * clears what was running, and then start a coroutine held in flashing_. One grows staggered rings
 * and the other raises the panel's alpha; both end in holdAndFade. Time is counted in unscaled
 * deltas, so slowing the game does not slow a flash.
 */
#include "game/ui/screen_flash.h"

#include "engine/scene/scene.h"
#include "game/ui/ui_order.h"

namespace qv {

void ScreenFlash::Burst(Color color, Vec2 viewport, float expandTime, float holdTime, float outTime,
                        int ringCount, float ringAlpha, float ringStagger, float maxAlpha, int order) {
    ScreenFlash& flash = begin(color, order);
    // At least one ring is needed, because the panel stays transparent until the rings have
    // finished growing.
    ringCount = std::max(ringCount, 1);
    flash.placeRings(ringCount, viewport, clamp01(ringAlpha));
    // The floor on expandTime keeps burst from dividing by zero.
    flash.restart(flash.flashing_, flash.burst(ringCount, std::max(expandTime, 1e-4f), ringStagger,
                                               {holdTime, outTime, clamp01(maxAlpha)}));
}

void ScreenFlash::BurstWhite(Vec2 viewport, float expandTime, float holdTime, float outTime, int ringCount,
                             float ringAlpha, float ringStagger, float maxAlpha, int order) {
    Burst({}, viewport, expandTime, holdTime, outTime, ringCount, ringAlpha, ringStagger, maxAlpha, order);
}

float ScreenFlash::BurstCoverTime(float expandTime, int ringCount, float ringStagger) {
    // The last ring starts ringCount - 1 staggers late. With 8 rings, a stagger of 0.035 and an
    // expandTime of 0.2 the cover takes 7 * 0.035 + 0.2 = 0.445 seconds.
    return static_cast<float>(std::max(ringCount - 1, 0)) * ringStagger + expandTime;
}

void ScreenFlash::Play(Color color, float inTime, float holdTime, float outTime, float maxAlpha, int order) {
    ScreenFlash& flash = begin(color, order);
    flash.restart(flash.flashing_, flash.fadeIn(inTime, {holdTime, outTime, clamp01(maxAlpha)}));
}

void ScreenFlash::White(float inTime, float holdTime, float outTime, float maxAlpha, int order) {
    Play({}, inTime, holdTime, outTime, maxAlpha, order);
}

void ScreenFlash::Clear() {
    if (!_instance) return;
    _instance->flashing_.stop();
    _instance->panel_->color.a = 0;
    _instance->hideRings();
}

ScreenFlash& ScreenFlash::begin(Color color, int order) {
    if (!_instance) {
        Node& root = Scene::lastingRoot().addChild("~ScreenFlash");
        root.add<ScreenCanvas>();
        _instance = &root.add<ScreenFlash>();
        _instance->panel_ = &root.addChild("Panel").add<Image>();
        _instance->panel_->node().stretch();
        _instance->panel_->sprite = Sprite::named("white");
    }
    _instance->node().require<Canvas>().sortAt(order == 0 ? UIOrder::ScreenFlash : order);
    _instance->panel_->color = color;
    // Must follow the colour, whose alpha it takes down to 0. The alpha passed in with the colour
    // therefore has no effect; maxAlpha and ringAlpha decide.
    Clear();
    return *_instance;
}

void ScreenFlash::placeRings(int count, Vec2 viewport, float alpha) {
    // Rings are kept for later bursts and only ever added; those beyond `count` stay hidden, as
    // Clear left them.
    while (std::ssize(rings_) < count) {
        rings_.emplace_back(&node().addChild(fmt::format("Ring_{}", rings_.size())).add<Image>());
        rings_.back()->sprite = Sprite::named("ui_circle");
    }
    panel_->node().moveToFront();

    // A disc must reach the corner farthest from its centre. From (0.25, 0.5) on a canvas of 1000
    // by 2000 that corner is (750, 1000) away, which makes a radius of 1250 and a ring 2500
    // across.
    const Vec2 farthestCorner{std::max(viewport.x, 1 - viewport.x), std::max(viewport.y, 1 - viewport.y)};
    for (const Ref<Image>& ring : std::span(rings_).first(count)) {
        ring->color = panel_->color.withAlpha(alpha);
        ring->node().setAnchors(viewport, viewport);
        ring->node().setSizeDelta(Vec2(2 * length(farthestCorner * node().size())));
        ring->node().setScale(0);
        ring->node().setActive(true);
    }
}

void ScreenFlash::hideRings() {
    for (Image* ring : rings_) setActive(ring, false);
}

Step ScreenFlash::burst(int ringCount, float expandTime, float stagger, Cover cover) {
    for (float t = 0; t < BurstCoverTime(expandTime, ringCount, stagger); t += Time::unscaledDelta()) {
        for (int i = 0; i < ringCount; ++i)
            rings_[i]->node().setScale(smoothstep((t - stagger * static_cast<float>(i)) / expandTime));
        co_await nextFrame();
    }
    hideRings();
    co_await holdAndFade(cover);
}

Step ScreenFlash::fadeIn(float inTime, Cover cover) {
    // An inTime of 0 skips the loop, and with it the division.
    for (float t = 0; t < inTime; t += Time::unscaledDelta()) {
        panel_->color.a = cover.alpha * t / inTime;
        co_await nextFrame();
    }
    co_await holdAndFade(cover);
}

Step ScreenFlash::holdAndFade(Cover cover) {
    panel_->color.a = cover.alpha;
    if (cover.holdTime > 0) co_await realSeconds(cover.holdTime);
    if (cover.outTime <= 0) co_return;
    for (float t = 0; t < cover.outTime; t += Time::unscaledDelta()) {
        panel_->color.a = cover.alpha * (1 - t / cover.outTime);
        co_await nextFrame();
    }
    // The loop's last step can stop short of full transparency.
    panel_->color.a = 0;
}

} // namespace qv
