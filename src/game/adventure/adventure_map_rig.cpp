/*
 * Builds the adventure map rig on first use, places it off the road and hands out that same
 * instance from then on. Callers then choose which map and which pets it displays.
 */
#include "game/adventure/adventure_map_rig.h"

#include "engine/scene/scene.h"
#include "game/pets/pet_system.h"

namespace qv {
namespace {

// Far above the road, where no battle camera looks.
constexpr Vec2 rigPlace{0, 2000};

Ref<Adventure_Map_Rig> rig;

} // namespace

REGISTER_COMPONENT(Adventure_Map_Rig)

Adventure_Map_Rig& Adventure_Map_Rig::Get() {
    if (!rig) {
        Node& node = instantiateInactive("AdventureMapRig", Scene::root());
        node.setPosition(rigPlace);
        rig = &node.require<Adventure_Map_Rig>();
    }
    return *rig;
}

void Adventure_Map_Rig::ShowMap(int type) {
    // A type outside the list hides every map.
    for (int i = 0; i < std::ssize(Map_objs); ++i) setActive(Map_objs[i].get(), i == type);
}

void Adventure_Map_Rig::ShowPets(const std::vector<int>& pets) {
    for (int i = 0; i < std::ssize(Pet_Dummy_list); ++i) {
        Pet_Dummy* dummy = Pet_Dummy_list[i].get();
        if (!dummy) continue;
        // A pet without a picture leaves its own place hidden; the next pet does not move up.
        if (i < std::ssize(pets) && PetSystem::GetPetSprite(pets[i]))
            dummy->Reload(pets[i]);
        else
            dummy->Hide();
    }
}

} // namespace qv
