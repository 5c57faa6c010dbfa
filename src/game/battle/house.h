#pragma once

#include "engine/scene/component.h"

namespace qv {

class ParticleSystem;

// On the trigger at the road's end: stops a boulder and reports it.
class Boulder_Base : public Component {
private:
    void onCreate() override;
};

// The house and its wrecks.
class Boulder_BaseDestroyFx : public Component {
public:
    Ref<Node> NormalLook;
    // The first is the usual one.
    std::vector<Ref<Node>> DestroyLooks;
    float VariantChance = 0.3f;
    std::vector<Ref<ParticleSystem>> BranchParticles;
    int BranchCount = 5;
    // Real seconds from the crash to the round's end.
    float Duration = 0.9f;
    float ShakeAmp = 0.8f, ShakeTime = 0.35f;

    void ResetLook();
    void Play();
    Node* PickDestroyLook() const;

private:
    void onCreate() override { ResetLook(); }

    FIELDS(NormalLook, DestroyLooks, VariantChance, BranchParticles, BranchCount, Duration, ShakeAmp,
           ShakeTime)
};

} // namespace qv
