#pragma once

#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace qv {

struct Gun_Info;

// The gun in a unit's paws.
class Gun final : public Component {
public:
    // Takes the gun's sprite, muzzles and grade sparkle.
    void dress(int gunNum, const Gun_Info& info);
    // Where the next shot leaves from.
    Vec2 GetFirePosition() const;
    void flash(Vec2 muzzle);

private:
    Ref<SpriteRenderer> spriteRenderer;
    Ref<ParticleSystem> Shoot_particle, Degree_particle;
    // Sparkles a second for each grade above the lowest.
    float sparklesPerGrade = 0.5f;
    FIELDS(spriteRenderer, Shoot_particle, Degree_particle, sparklesPerGrade)

    std::vector<Vec2> muzzles_{Vec2(0)};
};

} // namespace qv
