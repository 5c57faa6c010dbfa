#pragma once

#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace qv {

// A pooled impact. It plays every particle system below it and deactivates itself when they have ended.
class Bullet_FX final : public Component {
public:
    // A blast is drawn for a radius of 1 and scaled to its own.
    void Spawn(Vec2 position, float scale = 1);

private:
    void onCreate() override { particles_ = node().allInChildren<ParticleSystem>(); }
    void onUpdate() override;

    std::vector<ParticleSystem*> particles_;
};

// The visible body of a projectile.
class Bullet_Mesh final : public Component {
public:
    void Active() { node().setActive(true); }
    void Stop() { node().setActive(false); }

private:
    void onUpdate() override;

    // Degrees a second.
    float spin = 0;
    FIELDS(spin)
};

// Lets one effect serve the guns of every grade: it takes the grade's colour, and grows with it.
class GradeTint final : public Component {
public:
    void apply(int grade);

private:
    std::vector<Ref<SpriteRenderer>> sprites;
    std::vector<Ref<ParticleSystem>> particles;
    std::vector<Ref<TrailRenderer>> trails;
    float growthPerGrade = 0.035f;
    FIELDS(sprites, particles, trails, growthPerGrade)
};

} // namespace qv
