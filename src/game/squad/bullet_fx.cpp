/*
 * Drives shot effects while they are on screen. An impact restarts its particle systems when
 * spawned and switches its node off once none is alive, a projectile body spins, and a tint
 * recolours and enlarges an instance for a grade.
 */
#include "game/squad/bullet_fx.h"

#include "game/guns/gun_system.h"

namespace qv {

REGISTER_COMPONENT(Bullet_FX)
REGISTER_COMPONENT(Bullet_Mesh)
REGISTER_COMPONENT(GradeTint)

void Bullet_FX::Spawn(Vec2 position, float scale) {
    node().setWorldPosition(position);
    node().setScale(scale);
    node().setActive(true);
    for (ParticleSystem* particles : particles_) particles->play();
}

void Bullet_FX::onUpdate() {
    if (std::ranges::none_of(particles_, &ParticleSystem::alive)) node().setActive(false);
}

void Bullet_Mesh::onUpdate() {
    if (spin != 0) node().setRotation(std::fmod(node().rotation() + spin * Time::delta(), 360.f));
}

// Multiplies into the present colours and sizes, so a second call on the same instance would
// compound. With the default growth of 0.035, grade 4 gives a size of 1.14.
void GradeTint::apply(int grade) {
    const Color tint = GunSystem::Fx_Degree_Color_return(grade);
    const float size = 1 + growthPerGrade * static_cast<float>(grade);
    for (SpriteRenderer* sprite : sprites) {
        sprite->color = sprite->color * tint;
        sprite->node().setScale(sprite->node().scale() * size);
    }
    for (ParticleSystem* system : particles) {
        system->color = system->color * tint;
        system->startSize = {system->startSize.min * size, system->startSize.max * size};
    }
    for (TrailRenderer* trail : trails) {
        trail->startColor = trail->startColor * tint;
        trail->endColor = trail->endColor * tint;
        trail->startWidth *= size;
    }
}

} // namespace qv
