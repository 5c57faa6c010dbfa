/*
 * Turns a pet's grade into what is shown for it: sprite, name and bonus texts, used by cards,
 * slots and the display-only card.
 */
#include "game/pets/pet_look.h"

#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/pets/pet_system.h"
#include "game/tables/localize.h"

namespace qv {

REGISTER_COMPONENT(Pet_Item_Demo)

ItemLook petLook(int grade) {
    const std::string nameKey = fmt::format("Pet_Name_{}", grade);
    // A grade without a name text gets an empty name instead of a lookup of a missing key.
    return {PetSystem::GetPetSprite(grade), grade, hasText(nameKey) ? localize(nameKey) : "", ""};
}

void showPetBonuses(int grade, Text& money, Text& skip) {
    const Pet_Info info = GameRoot::Instance().petSystem().infoOf(grade);
    money.setText(formatText("+{0}%", info.Money));
    skip.setText(formatText("+{0}%", info.Skip));
}

void Pet_Item_Demo::Reload(int petNum) {
    PetNum = petNum;
    showItem(node(), petLook(petNum));
}

void Pet_Item_Demo::onEnable() {
    // PetNum is -1 until one is set, and then there is nothing to draw.
    if (PetNum >= 0) Reload(PetNum);
}

} // namespace qv
