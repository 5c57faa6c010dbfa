#pragma once

#include "engine/scene/component.h"

namespace qv {

class ParticleSystem;

// A group of emitters that anyone may fire anywhere, found through one of five slots.
class Particle_Polling : public Component {
public:
    // In the order of Particle_index.
    static inline Ref<Particle_Polling> instance, instance_dust, instance_slime, instance_stone,
        instance_cloud;

    int Particle_index = 0;
    std::vector<Ref<ParticleSystem>> _particleSystem;

    void Spawn(Vec2 Pos, int Count, std::optional<Color> color = {});

private:
    void onCreate() override;

    FIELDS(Particle_index, _particleSystem)
};

} // namespace qv
