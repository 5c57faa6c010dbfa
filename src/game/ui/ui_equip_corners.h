#pragma once

#include "engine/ui/canvas.h"

namespace qv {

// The frame of an equipped item: corners that snap onto it and then bob, on unscaled time.
class UIEquipCorners final : public Component {
public:
    // On an inactive node, it plays when that is next shown.
    void Play();
    float EntranceLength() const { return std::max(convergeDuration, 0.f) + std::max(settleDuration, 0.f); }

private:
    // A node with the pose that its layout gave it.
    struct Piece {
        Ref<Node> node;
        Vec2 position{0}, scale{1}, outward{0};
        float alpha = 1;

        static Piece of(Node* node);
        void pose(Vec2 offset, float scaleFactor, float alphaFactor) const;
    };
    struct Entrance {
        float distance = 0, cornerScale = 1, frameScale = 1, alpha = 1;
    };

    void onCreate() override;
    void onEnable() override;
    void onLateUpdate() override;
    void onDisable() override;
    Entrance entrance() const;
    void apply();
    void punch(float amount);

    std::vector<Ref<Node>> corners;
    // The targets default to the component's own node.
    Ref<Node> combinedFrame, idleTarget, impactTarget;
    bool entranceEnabled = true, idleEnabled = true;
    float entranceDistance = 24, entranceScale = 1.3f, overshoot = 5;
    float convergeDuration = 0.14f, settleDuration = 0.1f, fadeInDuration = 0.08f;
    float impactAmount = 0.04f, impactDuration = 0.12f;
    float idleAmplitude = 3, idlePeriod = 2, framePulseAmount = 0.025f, framePulsePeriod = 2;
    FIELDS(corners, combinedFrame, idleTarget, impactTarget, entranceEnabled, idleEnabled, entranceDistance,
           entranceScale, overshoot, convergeDuration, settleDuration, fadeInDuration, impactAmount,
           impactDuration, idleAmplitude, idlePeriod, framePulseAmount, framePulsePeriod)

    std::vector<Piece> corners_;
    Piece frame_, idle_, impact_;
    // Empty once the entrance and its impact are over.
    std::optional<float> time_;
    bool playOnEnable_ = false, punched_ = false;
};

} // namespace qv
