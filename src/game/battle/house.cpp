/*
 * Reports boulders that enter the base's trigger, and swaps the house between its whole look and a
 * wreck. Play hides no earlier wreck, so ResetLook has to run between two plays.
 */
#include "game/battle/house.h"

#include "base/random.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "game/battle/boulder.h"
#include "game/battle/boulder_manager.h"
#include "game/boot/gamemanager.h"

namespace qv {

REGISTER_COMPONENT(Boulder_Base)
REGISTER_COMPONENT(Boulder_BaseDestroyFx)

void Boulder_Base::onCreate() {
    // The collider may sit on a child of the boulder, so the parents are searched. Anything else,
    // a dead boulder or a touch outside the game is ignored.
    keep(node().require<Collider>().entered.subscribe([](Collider& other) {
        Boulder* boulder = other.node().findInParents<Boulder>();
        if (!Gamemanager::is_gaming || !boulder || !boulder->IsAlive()) return;
        boulder->Base_Touched();
        if (Boulder_manager* round = Boulder_manager::instance) round->Base_Hit(boulder);
    }));
}

void Boulder_BaseDestroyFx::ResetLook() {
    setActive(NormalLook, true);
    for (Node* wreck : DestroyLooks) setActive(wreck, false);
}

void Boulder_BaseDestroyFx::Play() {
    setActive(NormalLook, false);
    setActive(PickDestroyLook(), true);
    for (ParticleSystem* debris : BranchParticles)
        if (debris) debris->emit(BranchCount);
}

Node* Boulder_BaseDestroyFx::PickDestroyLook() const {
    const int count = static_cast<int>(DestroyLooks.size());
    // The first look is left out of this draw. A null variant falls through to it.
    if (count > 1 && Random::value() < VariantChance)
        if (Node* variant = DestroyLooks[Random::range(1, count)]) return variant;
    return count > 0 ? DestroyLooks[0].get() : nullptr;
}

} // namespace qv
