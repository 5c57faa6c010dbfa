/*
 * Shows a pet's sprite with an idle squash that runs until the node is disabled.
 */
#include "game/squad/pet_dummy.h"

#include "game/pets/pet_system.h"
#include "game/squad/pet.h"

namespace qv {

REGISTER_COMPONENT(Pet_Dummy)

void Pet_Dummy::Reload(int num) {
    node().setActive(true);
    BodyRenderer->sprite = PetSystem::GetPetSprite(num);
    if (!idle_.active()) idle_ = idleBoing(BodyRenderer->node(), IdleSquash, IdleBoingDuration);
}

void Pet_Dummy::onDisable() {
    idle_.kill();
    // The tween may stop in mid-squash, and the next one needs a rest scale of 1.
    BodyRenderer->node().setScale(1);
}

} // namespace qv
