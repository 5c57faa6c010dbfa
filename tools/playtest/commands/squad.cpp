/*
 * Adds a command that writes one pet number to each equip slot, then reloads the pets from that
 * selection.
 */
#include "game/boot/game_root.h"
#include "game/pets/pet_system.h"
#include "playtest/command.h"

namespace qv {
namespace {

void equipPets(Player&, const Arguments& arguments) {
    for (int slot = 0; slot < PetSystem::equipSlotCount; ++slot) {
        const int pet = arguments.integer(slot);
        // With a PetCount of 10, -1 to 9 would pass.
        if (pet < -1 || pet >= PetSystem::PetCount) fail("there is no pet {}", pet);
        PetSystem::Selected_items()[slot] = pet;
    }
    GameRoot::Instance().petSystem().Pet_Reload();
}

const Command fieldPets("field-pets PET PET PET", "equip these pets (-1 for none)", equipPets);

} // namespace
} // namespace qv
