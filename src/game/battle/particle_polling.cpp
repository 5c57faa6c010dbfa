/*
 * On creation, a group claims the static slot its index picks, 0 to 4, replacing any earlier
 * holder.
 */
#include "game/battle/particle_polling.h"

#include "engine/render/particle_system.h"

namespace qv {

REGISTER_COMPONENT(Particle_Polling)

void Particle_Polling::onCreate() {
    const std::array slots{&instance, &instance_dust, &instance_slime, &instance_stone, &instance_cloud};
    if (Particle_index < 0 || Particle_index >= std::ssize(slots))
        fail("no particle slot {}", Particle_index);
    *slots[Particle_index] = this;
}

// Count is for each emitter: 10 with three emitters asks for 30.
void Particle_Polling::Spawn(Vec2 Pos, int Count, std::optional<Color> color) {
    for (ParticleSystem* emitter : _particleSystem)
        if (emitter) emitter->emitAt(Pos, Count, color);
}

} // namespace qv
