#include "game/battle/enemy.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/ui/bounce.h"

#include <unordered_map>

namespace qv {

REGISTER_COMPONENT(SpriteFill)
REGISTER_COMPONENT(Enemy_Slider)
REGISTER_COMPONENT(Enemy)
REGISTER_COMPONENT(EnemyColl)

void SpriteFill::Value_Reload(float value) {
    if (!sprite_) sprite_ = &node().require<SpriteRenderer>();
    sprite_->amount = clamp01(value);
}

void Enemy::Spawn(const Vexnum& Health, const Vexnum& MoneyValue) {
    Health_Now = Health_Max = Health.ToPrecision(HealthPrecision);
    Money = MoneyValue;
    setActive(Slider, false);
    is_Die = false;
}

void Enemy::Damaged(const Vexnum& Damage) {
    if (is_Die || !Gamemanager::is_gaming) return;
    Health_Now -= Damage;
    if (EnemyOwner* hook = owner()) hook->onDamaged(shareOfHealth(Damage, 1));
    Slider_Reload();
    if (Health_Now.sign() <= 0)
        Die();
    else if (_bounce && _type != Type::Meteor)
        _bounce->Bounce_Start();
}

void Enemy::Die() {
    if (is_Die || !Gamemanager::is_gaming) return;
    is_Die = true;
    if (!is_MoneyDontDrop) CurrencySystem::Get_Money(Money, node().worldPosition());
    Die_Reload();
}

void Enemy::Slider_Reload() {
    if (!Slider) return;
    Slider->Fill->Value_Reload(shareOfHealth(Health_Now, 0));
    setActive(Slider, true);
}

void Enemy::Die_Reload() {
    if (EnemyOwner* hook = owner()) hook->Die_Reload();
}

EnemyOwner* Enemy::owner() const {
    if (_type < Type::Boulder) return nullptr;
    // On the same node it lives as long as this one; one added later goes after it.
    if (!owner_) owner_ = node().get<EnemyOwner>();
    return owner_;
}

float Enemy::shareOfHealth(const Vexnum& amount, float withoutHealth) const {
    return Health_Max.sign() > 0 ? static_cast<float>(amount / Health_Max) : withoutHealth;
}

namespace {

// What `on` has found, by node. Components leave a node only with it, and a later one goes after the
// earlier ones, so the first found stays the first until it is destroyed. A node without one is asked anew.
std::unordered_map<const Node*, EnemyColl*>& found() {
    static auto* found = new std::unordered_map<const Node*, EnemyColl*>();
    return *found;
}

} // namespace

EnemyColl::~EnemyColl() {
    if (keptFor_) found().erase(keptFor_);
}

EnemyColl* EnemyColl::on(const Node& node) {
    auto& known = found();
    if (const auto at = known.find(&node); at != known.end()) return at->second;
    EnemyColl* first = node.get<EnemyColl>();
    if (first) {
        known.emplace(&node, first);
        first->keptFor_ = &node;
    }
    return first;
}

Enemy* EnemyColl::enemyOf(const Collider& collider) {
    const EnemyColl* link = on(collider.node());
    return link ? link->enemyScript.get() : nullptr;
}

} // namespace qv
