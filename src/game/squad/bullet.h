#pragma once

#include "engine/physics/physics.h"
#include "game/squad/falling_damage.h"
#include "game/squad/gun_type.h"

namespace qv {

class Bullet_Mesh;
class ParticleSystem;
struct Shot;

// The pooled projectile of every gun type but the laser. Start it on an inactive node.
class Bullet final : public Component {
public:
    // The height of a missile's arc, as a share of the distance it covers.
    static constexpr float missileArc = 0.4f;

    void SpawnEx(const Shot& shot, Vec2 heading, float explosionRadius, float lifetime, float travelRange);
    void SpawnReflect(const Shot& shot, Vec2 heading, float travelRange);
    void SpawnMissile(const Shot& shot, Vec2 landing, float duration);

    // Its flight is over, and it stays only for its trail to fade.
    bool is_Die() const { return flight_.over; }

private:
    struct Arc {
        Vec2 start, end;
        float duration;
    };
    struct Flight {
        int gunNum = 0;
        GunType type = GunType::SINGLE;
        HitDamage damage;
        LayerMask enemyLayer;
        float age = 0, endsAt = 0;
        float explosionRadius = 0, reflectRange = 0;
        int reflectLeft = 0, pierceCount = 0;
        FallingDamage falling;
        std::optional<Arc> arc;
        bool over = false;
    };

    void onCreate() override;
    void onUpdate() override;

    void launch(const Shot& shot, Vec2 heading, float speed, float seconds);
    void aim(Vec2 heading, float speed);
    float travelTime(float travelRange) const;
    void followArc();

    void touch(Collider& other);
    void HitSingle(Collider& other, Vec2 point);
    void HitPierce(Collider& other, Vec2 point);
    void HitReflect(Collider& other, Vec2 point);
    void Explode(Vec2 center);
    Collider* FindReflectTarget(Vec2 from) const;
    bool hasHit(const Collider& collider) const;

    void SpawnFX(Vec2 point) const;
    void DieAndWait();

    float Speed = 45, deactivateDelay = 1;
    Ref<Body> rb;
    Ref<Collider> Coll;
    Ref<Bullet_Mesh> mesh;
    // Smoke or sparks left behind; optional.
    Ref<ParticleSystem> particle;
    FIELDS(Speed, deactivateDelay, rb, Coll, mesh, particle)

    Flight flight_;
    // For comparison only.
    std::vector<const Collider*> hits_;
};

} // namespace qv
