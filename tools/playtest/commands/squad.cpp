#include "game/boot/game_root.h"
#include "game/guns/gun_system.h"
#include "game/pets/pet_system.h"
#include "game/squad/unit_manager.h"
#include "playtest/command.h"

namespace qv {
namespace {

void deploySquad(Player&, const Arguments& arguments) {
    const int size = arguments.integer(0);
    if (size < 1 || size > Unit_manager::instance->MaxUnits) fail("no squad has {} cats", size);
    GunSystem& guns = GameRoot::Instance().gunSystem();
    for (int slot = 0; slot < size; ++slot) {
        const int gun = arguments.count() > 1 ? arguments.integer(1 + slot % (arguments.count() - 1)) : 0;
        if (gun < -1 || gun >= GunSystem::GunCount()) fail("there is no gun {}", gun);
        guns.Owned_Gun_list()[slot] = gun;
    }
    Unit_manager::instance->Set_UnitCountOverride(size);
    guns.ReloadGunUI();
}

void equipPets(Player&, const Arguments& arguments) {
    for (int slot = 0; slot < PetSystem::equipSlotCount; ++slot) {
        const int pet = arguments.integer(slot);
        if (pet < -1 || pet >= PetSystem::PetCount) fail("there is no pet {}", pet);
        PetSystem::Selected_items()[slot] = pet;
    }
    GameRoot::Instance().petSystem().Pet_Reload();
}

const Command squad("squad N [GUN...]", "field N cats until the next launch, dealt these guns in turn (-1 for none)",
                    deploySquad);

const Command fieldPets("field-pets PET PET PET", "equip these pets (-1 for none)", equipPets);

} // namespace
} // namespace qv
