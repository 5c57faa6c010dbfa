/*
 * Poses a ring and its sparks afresh each frame, in real time, from a progress between 0 and 1. At
 * 1 the alpha is 0, so that pose is also the hidden state at rest.
 */
#include "game/merge/merge_burst.h"

#include "engine/motion/ease.h"
#include "engine/ui/canvas.h"

namespace qv {

REGISTER_COMPONENT(MergeBurst)

void MergeBurst::onEnable() {
    pose(1);
    if (playOnEnable) restart(playing_, play());
}

void MergeBurst::playAt(Vec2 worldPosition) {
    node().setWorldPosition(worldPosition);
    restart(playing_, play());
}

Step MergeBurst::play() {
    for (float elapsed = 0; elapsed < duration; elapsed += Time::unscaledDelta()) {
        pose(elapsed / duration);
        co_await nextFrame();
    }
    // The last frame falls short of 1 and would leave a faint trace.
    pose(1);
}

void MergeBurst::pose(float progress) {
    const float reach = eased(Ease::OutCubic, progress);
    node().getOrAdd<CanvasGroup>().alpha = 1 - eased(Ease::InQuad, progress);
    ring->setScale(0.3f + 0.7f * reach);
    for (size_t i = 0; i < sparks.size(); ++i) {
        // Eight sparks stand 45 degrees apart. Odd ones fly 0.7 as far: 119 for a radius of 170.
        const float angle = 360.f * static_cast<float>(i) / static_cast<float>(sparks.size());
        const float share = i % 2 == 0 ? 1 : 0.7f;
        sparks[i]->setPosition(direction(angle) * radius * reach * share);
        sparks[i]->setScale(share * (1.3f - progress));
        sparks[i]->setRotation(angle + 120 * reach);
    }
}

} // namespace qv
