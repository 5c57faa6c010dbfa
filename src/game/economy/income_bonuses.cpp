/*
 * Gathers the five lasting percentages and applies them in turn to a base amount; CurrencySystem
 * adds the temporary buff afterwards.
 */
#include "game/economy/income_bonuses.h"

#include "game/adventure/relic_system.h"
#include "game/economy/upgrade_system.h"
#include "game/pets/pet_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/skins/skin_system.h"

namespace qv {

IncomeBonuses IncomeBonuses::current() {
    // Designated initializers must follow the order in which the fields are declared.
    return {.upgrade = UpgradeSystem::Money_return(),
            .rebirth = RebirthSystem::Money_return(),
            .skin = SkinSystem::Money_Accum(),
            .pet = PetSystem::Pet_Money_Accum(),
            .relic = RelicSystem::Money_Value()};
}

// Every step truncates, so their order is part of the rule.
Vexnum IncomeBonuses::appliedTo(Vexnum income) const {
    // A factor of 100 changes nothing: 200 with upgrade 150 and rebirth 200 becomes 300, then 600.
    income = income * upgrade / 100;
    income = income * rebirth / 100;
    income = income * skin / 100;
    income = income * pet / 100;
    return income * relic / 100;
}

} // namespace qv
