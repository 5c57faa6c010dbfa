#pragma once

#include "base/vexnum.h"
#include "engine/scene/component.h"

namespace qv {

class Bounce_Custom;
class Collider;
class SpriteRenderer;

// The part of a health bar that empties.
class SpriteFill : public Component {
public:
    void Value_Reload(float value);

private:
    Ref<SpriteRenderer> sprite_;
};

class Enemy_Slider : public Component {
public:
    Ref<SpriteFill> Fill;
    FIELDS(Fill)
};

// The component beside an Enemy that decides what its hits and its death mean.
class EnemyOwner {
public:
    // The damage as a share of the full health; it may exceed 1.
    virtual void onDamaged(float damageRatio) = 0;
    virtual void Die_Reload() = 0;

protected:
    ~EnemyOwner() = default;
};

// The health and the payout of any target, in any mode.
class Enemy : public Component {
public:
    // The last three have an EnemyOwner.
    enum class Type { Tree, Tree_SpeedRun, BossMonster, Monster, Ore, Boulder, BossSegment, Meteor };
    static constexpr int HealthPrecision = 9;

    Type _type = Type::Tree;
    bool is_Die = false;
    Vexnum Health_Now, Health_Max;
    // Still to be paid at death.
    Vexnum Money;
    Ref<Enemy_Slider> Slider;
    Ref<Bounce_Custom> _bounce;
    bool is_MoneyDontDrop = false;

    void Spawn(const Vexnum& Health, const Vexnum& MoneyValue);
    // Both are ignored while it is dead and outside a battle.
    void Damaged(const Vexnum& Damage);
    void Die();

    void Slider_Reload();
    void Die_Reload();

private:
    EnemyOwner* owner() const;
    float shareOfHealth(const Vexnum& amount, float withoutHealth) const;

    mutable EnemyOwner* owner_ = nullptr;

    FIELDS(_type, Slider, _bounce, is_MoneyDontDrop)
};
ENUM_NAMES(Enemy::Type, Tree, Tree_SpeedRun, BossMonster, Monster, Ore, Boulder, BossSegment, Meteor)

// Marks a target's hit collider: having one is what makes a collider an enemy's.
class EnemyColl : public Component {
public:
    Ref<Enemy> enemyScript;
    FIELDS(enemyScript)

    ~EnemyColl() override;

    // The first one on the node, or null. Asked of every hit, so what it finds is kept until it is destroyed.
    static EnemyColl* on(const Node& node);
    // The target behind a collider, dead or alive, or null.
    static Enemy* enemyOf(const Collider& collider);

private:
    // The node under which `on` keeps it.
    const Node* keptFor_ = nullptr;
};

} // namespace qv
