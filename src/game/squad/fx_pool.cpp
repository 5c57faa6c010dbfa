/*
 * Lends out effect instances from one pool per template, all under a single root node. A request
 * looks for an inactive instance first, then takes a bullet that is already fading, and only then
 * instantiates more, up to the cap.
 */
#include "game/squad/fx_pool.h"

#include "engine/scene/scene.h"
#include "game/guns/gun_system.h"
#include "game/squad/bullet.h"
#include "game/squad/bullet_fx.h"
#include "game/squad/gun_fx_registry.h"

#include <unordered_map>

namespace qv {
namespace {

struct Pool {
    std::vector<Ref<Node>> Objects;
    size_t Cursor = 0;

    // Starts at the cursor and tries each slot at most once, so successive calls go round the
    // pool. An empty pool never reaches the modulo.
    Node* takeNext(auto&& isFree) {
        for (size_t tries = Objects.size(); tries > 0; --tries) {
            Node* node = Objects[Cursor];
            Cursor = (Cursor + 1) % Objects.size();
            if (node && isFree(*node)) return node;
        }
        return nullptr;
    }
};

std::unordered_map<const FxTemplate*, Pool> pools;
Ref<Node> root;

bool isFadingBullet(const Node& node) {
    const Bullet* bullet = node.get<Bullet>();
    return bullet && bullet->is_Die();
}

Node* Grow(Pool& pool, const FxTemplate& effect) {
    const int count = static_cast<int>(pool.Objects.size());
    if (count >= FxPool::HardCapPerPrefab) return nullptr;
    for (int i = count; i < std::min(count + FxPool::GrowStep, FxPool::HardCapPerPrefab); ++i) {
        Node& made = instantiateInactive(effect.address, *root);
        // Tinted once, at creation; a reused instance keeps its tint.
        if (auto* tint = made.get<GradeTint>()) tint->apply(GunSystem::GradeOf(effect.gunNum));
        pool.Objects.emplace_back(&made);
    }
    pool.Cursor = count;
    return pool.Objects[count];
}

} // namespace

Node* FxPool::Rent(const FxTemplate* effect) {
    if (!effect) return nullptr;
    if (!root) {
        pools.clear();
        root = &Scene::root().addChild("_FxPoolRoot");
    }
    Pool& pool = pools[effect];
    if (Node* idle = pool.takeNext([](const Node& node) { return !node.activeSelf(); })) return idle;
    Node* fading = pool.takeNext(isFadingBullet);
    // A fading bullet is still active, and the caller is promised an inactive instance.
    setActive(fading, false);
    return fading ? fading : Grow(pool, *effect);
}

} // namespace qv
