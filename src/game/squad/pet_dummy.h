#pragma once

#include "engine/motion/tween.h"
#include "engine/render/sprite_renderer.h"

namespace qv {

// A pet that only stands and breathes.
class Pet_Dummy final : public Component {
public:
    void Reload(int num);
    void Hide() { node().setActive(false); }

private:
    void onDisable() override;

    // On a node of its own, with a rest scale of 1.
    Ref<SpriteRenderer> BodyRenderer;
    float IdleSquash = 0.06f, IdleBoingDuration = 0.4f;
    FIELDS(BodyRenderer, IdleSquash, IdleBoingDuration)

    Tween idle_;
};

} // namespace qv
