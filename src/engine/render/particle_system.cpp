/*
 * Emits, ages and draws particles without storing any: an emission records a frame, a time, a
 * count and a seed, and drawing works out each particle from these. play() and onLateUpdate() call
 * emit(), which appends a record through emitAt(), while draw() turns each record from oldest_ on
 * into a Flight and hands it to drawParticle() once per index. Records stay in order of time, and
 * particleCount_ is the sum of their counts from oldest_ on, so the two must change together.
 */
#include "engine/render/particle_system.h"

#include "base/random.h"
#include "engine/render/painter.h"

#include <span>

namespace qv {
namespace {

// The same particle rolls the same numbers in every frame.
class Rolls {
public:
    Rolls(std::uint32_t seed, int particle) : state_(seed * 0x85ebca6bu + particle * 0xc2b2ae35u) {}

    // In [0, 1).
    float next() {
        std::uint32_t bits = state_ += 0x9e3779b9u;
        bits = (bits ^ bits >> 16) * 0x21f0aaadu;
        bits = (bits ^ bits >> 15) * 0x735a2d97u;
        // The top 24 bits fit a float exactly, so the largest result is just below 1 and never
        // rounds up to it.
        return static_cast<float>(bits >> 8) / (1 << 24);
    }
    float centred() { return next() - 0.5f; }

    template <class T>
    T pick(const std::vector<T>& choices) {
        // Rolled even when there is nothing to choose from, so that the rolls after it stay the
        // same.
        const float roll = next();
        return choices.empty() ? T() : choices[static_cast<size_t>(double{roll} * choices.size())];
    }

private:
    std::uint32_t state_;
};

float factorAt(const Curve& curve, float life) {
    return curve.keys.empty() ? 1 : curve.evaluate(life);
}

} // namespace

REGISTER_COMPONENT(ParticleSystem)

void parseField(FloatRange& range, std::string_view text, FieldContext& context) {
    Vec2 ends;
    parseField(ends, text, context);
    range = {ends.x, ends.y};
}

void ParticleSystem::emit(int count) {
    emitAt(node().worldPosition(), count);
}

void ParticleSystem::emitAt(Vec2 position, int count, std::optional<Color> tint) {
    // With the count cut to maxParticles, dropping old records can make enough room. Records go
    // whole: at a limit of 256, adding 100 to a single emission of 200 drops all 200.
    count = std::min(count, maxParticles);
    if (count <= 0) return;
    const double time = now();
    particleCount_ += count;
    while (oldest_ < emissions_.size() &&
           (particleCount_ > maxParticles || time - emissions_[oldest_].time > lifetime.max))
        particleCount_ -= emissions_[oldest_++].count;
    // Those gone are cleared away together once they are half the list, so that each emission moves the
    // rest only now and then.
    if (oldest_ > emissions_.size() / 2) {
        emissions_.erase(emissions_.begin(), emissions_.begin() + static_cast<std::ptrdiff_t>(oldest_));
        oldest_ = 0;
    }

    // In world space this copies the node's axes as they are now. Otherwise only the place is
    // kept, in the node's coordinates, and flightOf() applies the node's current transform at each
    // draw.
    Affine frame = worldSpace ? node().worldTransform() : Affine();
    frame.origin = worldSpace ? position : node().toLocal(position);
    emissions_.push_back({frame, time, count, static_cast<std::uint32_t>(cosmeticRandom(0, 1 << 24)), tint});
}

void ParticleSystem::play() {
    playing_ = rate > 0;
    playedFor_ = 0;
    // Without a burst one particle is owed from the start, so the first update emits at once
    // instead of after 1 / rate seconds.
    owed_ = burst > 0 ? 0 : 1;
    emit(burst);
}

void ParticleSystem::clear() {
    emissions_.clear();
    oldest_ = 0;
    particleCount_ = 0;
}

bool ParticleSystem::alive() const {
    // The newest emission is the last to expire, so testing it answers for the rest.
    return playing_ || (oldest_ < emissions_.size() && now() - emissions_.back().time < lifetime.max);
}

void ParticleSystem::draw(Painter& painter) {
    const double time = now();
    for (const Emission& emission : std::span(emissions_).subspan(oldest_)) {
        const auto age = static_cast<float>(time - emission.time);
        if (age >= lifetime.max) continue;
        const Flight flight = flightOf(emission, age);
        for (int i = 0; i < emission.count; ++i) drawParticle(painter, flight, i);
    }
}

// What every particle of one emission shares.
ParticleSystem::Flight ParticleSystem::flightOf(const Emission& emission, float age) const {
    Flight flight{.emission = &emission,
                  .frame = worldSpace ? emission.frame : node().worldTransform() * emission.frame,
                  .age = age};
    // Dividing by a drag near zero would lose precision, so a small one counts as none.
    if (drag < 0.01f) {
        flight.byVelocity = age;
        flight.byAcceleration = age * age / 2;
    } else {
        // The integral of exp(-drag * t): with drag 1 and age 1, launch velocity carries 0.63
        // units instead of 1, and acceleration 0.37 instead of 0.5.
        flight.byVelocity = -std::expm1(-drag * age) / drag;
        flight.byAcceleration = (age - flight.byVelocity) / drag;
    }
    // Scaled with the node but added after the frame is applied, so turning the node does not turn
    // gravity.
    flight.pull = Vec2(0, -gravity * length(flight.frame.yAxis));
    if (alignToMotion) flight.slowing = std::exp(-drag * age);
    return flight;
}

void ParticleSystem::onEnable() {
    Renderer::onEnable();
    if (playOnEnable) play();
}

void ParticleSystem::onDisable() {
    Renderer::onDisable();
    stop();
    clear();
}

void ParticleSystem::onLateUpdate() {
    if (!playing_) return;
    const float delta = unscaledTime ? Time::unscaledDelta() : Time::delta();
    // Fractions carry over: at 10 a second and frames of 0.016 s each adds 0.16, so from nothing
    // the seventh reaches 1.12, emits one and leaves 0.12.
    owed_ += rate * delta;
    if (const int due = saturate(owed_); due > 0) {
        owed_ -= static_cast<float>(due);
        emit(due);
    }
    playedFor_ += delta;
    if (duration > 0 && playedFor_ >= duration) stop();
}

void ParticleSystem::drawParticle(Painter& painter, const Flight& flight, int index) const {
    const Emission& emission = *flight.emission;
    const float age = flight.age;
    // The rolls below are told apart only by their order, so adding or moving one changes every
    // later property of the particle.
    Rolls rolls(emission.seed, index);
    const float life = age / lifetime.at(rolls.next());
    const Sprite sprite = rolls.pick(sprites);
    // Written this way round so that NaN, from age 0 over a rolled lifetime of 0, is dropped too.
    if (!(life < 1) || !sprite) return;

    const Vec2 heading = qv::direction(direction + spread * rolls.centred());
    const Vec2 launch = heading * speed.at(rolls.next());
    Vec2 start = area * Vec2{rolls.centred(), rolls.centred()};
    if (radius > 0) {
        // The square root spreads starts evenly over the disc: a roll of 0.25 lands at half the
        // radius, within which lies a quarter of the area.
        const float reach = radius * std::sqrt(rolls.next());
        start += qv::direction(360 * rolls.next()) * reach;
    }

    const Affine& frame = flight.frame;
    const float width = startSize.at(rolls.next()) * factorAt(sizeOverLife, life);
    const Vec2 size = sprite->size * (width / sprite->size.x);
    Vec2 position = frame.point(start + launch * flight.byVelocity) + flight.pull * flight.byAcceleration;
    if (groundHeight) position.y = std::max(position.y, groundHeight(position.x) + size.y / 3);

    float angle = startAngle.at(rolls.next());
    angle += spin.at(rolls.next()) * age;
    if (alignToMotion) {
        // The derivative of the position above: byVelocity is also the speed gained per unit of
        // acceleration. A particle at rest falls back to its heading.
        const Vec2 velocity = launch * flight.slowing + Vec2(0, -gravity * flight.byVelocity);
        angle += angleOf(velocity == Vec2(0) ? heading : velocity);
    }
    Affine transform = frame * Affine::from(Vec2(0), angle, Vec2(1));
    transform.origin = position;

    Color tint = emission.tint.value_or(rolls.pick(colors)) * color;
    tint.a *= factorAt(alphaOverLife, life);
    painter.sprite(sprite, transform, {-sprite->pivot * size, (Vec2(1) - sprite->pivot) * size},
                   {.color = tint, .additive = additive});
}

} // namespace qv
