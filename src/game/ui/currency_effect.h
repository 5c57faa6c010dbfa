#pragma once

#include "engine/motion/tween.h"
#include "engine/ui/image.h"

namespace qv {

// One flying currency icon, from the preloader's pool.
class CurrencyEffect final : public Component {
public:
    // Without a target or a `to`, the icon shrinks away where it burst.
    struct Parameters {
        Sprite sprite;
        float scale = 1;
        Vec2 from{0};
        std::optional<Vec2> to;
        Ref<Node> targetTransform;
        std::function<void(Vec2)> onEnd;
    };

    Tween Set(Parameters parameters);
    void OnComplete();

private:
    Tween flyFrom(Vec2 burstPoint);

    Ref<Image> image;
    FIELDS(image)

    Parameters param;
};

// Sparkles where the icons land.
class CurrencyEffectDestination final : public Graphic {
public:
    void Emit(Vec2 position);
    void draw(Painter& painter, const Affine& transform, float opacity) override;

private:
    struct Burst {
        Vec2 position;
        double time;
        float angle;
    };

    Sprite particle;
    float lifetime = 0.35f, reach = 80, particleSize = 48;
    int count = 5;
    FIELDS_WITH(Graphic, particle, lifetime, reach, particleSize, count)

    std::vector<Burst> bursts_;
};

} // namespace qv
