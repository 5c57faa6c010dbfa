#pragma once

#include "engine/assets/sprite.h"
#include "engine/motion/ease.h"
#include "engine/render/renderer.h"

namespace qv {

struct FloatRange {
    float min = 0, max = min;

    float at(float fraction) const { return min + (max - min) * fraction; }
};

// "min max", or one number for both.
void parseField(FloatRange& range, std::string_view text, FieldContext&);

// Only emissions are remembered. Where each particle is follows from its age and its emission's seed when it
// is drawn, so particles cost next to nothing while nothing is. Disabling the system clears it.
class ParticleSystem : public Renderer {
public:
    // Each particle picks one of each; no colours means white.
    std::vector<Sprite> sprites;
    std::vector<Color> colors;
    // Multiplies every particle.
    Color color;
    bool additive = false;

    // What play() does: `burst` particles at once, then `rate` a second for `duration` (0 is for ever).
    int burst = 0;
    float rate = 0, duration = 0;
    bool playOnEnable = false;
    // The oldest emissions make way.
    int maxParticles = 256;

    FloatRange lifetime{0.5f}, speed{0};
    // The particle's width, in the node's units.
    FloatRange startSize{1};
    // Degrees, and degrees a second.
    FloatRange startAngle{0}, spin{0};
    // Turns each sprite's +x along its motion, on top of its own angle.
    bool alignToMotion = false;
    // Particles leave within `spread` degrees in all, around `direction`.
    float direction = 90, spread = 360;
    // They start within this radius of the emitter, plus anywhere in a box of this size.
    float radius = 0;
    Vec2 area{0};
    // Downwards, in units a second squared.
    float gravity = 0;
    // Speed falls by a factor of e in 1 / drag seconds.
    float drag = 0;
    // Factors over a life of 0..1; 1 without keys.
    Curve sizeOverLife, alphaOverLife;

    // Particles keep the place, turn and scale that the node had when they left. Otherwise they follow it.
    bool worldSpace = true;
    bool unscaledTime = false;
    // In world space: the height of the ground at an x, which particles then never sink below.
    std::function<float(float x)> groundHeight;

    ParticleSystem() { layer = SortingLayer::Effects; }

    void emit(int count);
    // Around a world position. `tint` replaces the pick from `colors`.
    void emitAt(Vec2 position, int count, std::optional<Color> tint = {});
    void play();
    // Ends the emission; living particles go on.
    void stop() { playing_ = false; }
    void clear();
    bool playing() const { return playing_; }
    // Playing, or some particle may still be living.
    bool alive() const;
    // Emitted and not yet gone: at most maxParticles.
    int particleCount() const { return particleCount_; }

    void draw(Painter& painter) override;

protected:
    void onEnable() override;
    void onDisable() override;

    FIELDS_WITH(Renderer, sprites, colors, color, additive, burst, rate, duration, playOnEnable, maxParticles,
                lifetime, speed, startSize, startAngle, spin, alignToMotion, direction, spread, radius, area,
                gravity, drag, sizeOverLife, alphaOverLife, worldSpace, unscaledTime)

private:
    struct Emission {
        Affine frame;
        double time;
        int count;
        std::uint32_t seed;
        std::optional<Color> tint;
    };

    void onLateUpdate() override;
    double now() const { return unscaledTime ? Time::unscaledTime() : Time::time(); }
    // Where an emission's particles have got to: how far a unit of launch velocity, and a unit of constant
    // acceleration, have carried each, and what is left of its speed.
    struct Flight {
        const Emission* emission;
        Affine frame;
        float age, byVelocity = 0, byAcceleration = 0;
        Vec2 pull{0};
        float slowing = 1;
    };

    Flight flightOf(const Emission& emission, float age) const;
    void drawParticle(Painter& painter, const Flight& flight, int index) const;

    // Oldest first; those before `oldest_` are gone.
    std::vector<Emission> emissions_;
    size_t oldest_ = 0;
    int particleCount_ = 0;
    bool playing_ = false;
    float playedFor_ = 0, owed_ = 0;
};

} // namespace qv
