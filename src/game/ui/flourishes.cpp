/*
 * Plays two short decorations by posing nodes from a progress value between 0 and 1. UIFadeAway
 * starts again from its stored position and alpha at each enable. UISparkles keeps its sparks as
 * child nodes, where an inactive child is free for the next emit.
 */
#include "game/ui/flourishes.h"

#include "base/random.h"

namespace qv {

REGISTER_COMPONENT(UIFadeAway)
REGISTER_COMPONENT(UISparkles)

void UIFadeAway::onCreate() {
    // Stored once at creation, because every run leaves the node moved and its image transparent.
    home_ = node().position();
    alpha_ = node().require<Image>().color.a;
}

void UIFadeAway::onEnable() {
    const auto pose = [this](float t) {
        node().setPosition(home_ + drift * t);
        node().require<Image>().color.a = alpha_ * (1 - t * t);
    };
    pose(0);
    fading_ = tween(*this, duration, pose).unscaled().onComplete([this] { node().setActive(false); });
}

Image& UISparkles::idleSpark() {
    for (Node* child : node().children())
        if (!child->activeSelf()) return child->require<Image>();
    Image& spark = node().addChild("Spark", false).add<Image>();
    spark.sprite = sprite;
    spark.color = color;
    return spark;
}

void UISparkles::emit(int count) {
    const float turn = cosmeticRandom(0, 360);
    for (int i = 0; i < count; ++i) {
        Node& spark = idleSpark().node();
        // An even fan with one random turn for the whole burst: 4 sparks lie 90 degrees apart,
        // each reaching 55 to 100 percent of the full distance.
        const Vec2 far = direction(turn + 360.f * i / count) * reach * cosmeticRandom(0.55f, 1);
        const float spin = cosmeticRandom(-160, 160);
        const auto pose = [&spark, far, spin, inward = inward](float t) {
            spark.setPosition(far * (inward ? 1 - t * t : t * (2 - t)));
            spark.setRotation(spin * t);
            // The spark grows to full size by t = 0.125, holds it until 0.75 and shrinks to
            // nothing at 1.
            spark.setScale(std::min(1.f, 4 * std::min(t * 2, 1 - t)));
        };
        spark.setSizeDelta(Vec2(sparkSize * cosmeticRandom(0.6f, 1.1f)));
        // Being active marks the spark as taken; without this, the next turn of the loop would
        // pick the same one again.
        spark.setActive(true);
        pose(0);
        tween(spark, lifetime, pose).ease(Ease::Linear).unscaled().onComplete([&spark] {
            spark.setActive(false);
        });
    }
}

} // namespace qv
