#pragma once

#include "engine/scene/component.h"

namespace qv {

// The flourish of a merge: a ring that widens and sparks that fly out, all fading.
class MergeBurst final : public Component {
public:
    void playAt(Vec2 worldPosition);

private:
    void onEnable() override;
    Step play();
    void pose(float progress);

    Ref<Node> ring;
    std::vector<Ref<Node>> sparks;
    float radius = 170, duration = 0.5f;
    bool playOnEnable = false;
    FIELDS(ring, sparks, radius, duration, playOnEnable)

    StepHandle playing_;
};

} // namespace qv
