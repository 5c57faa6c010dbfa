/*
 * Sets the player's money, other currencies, guns and squad size directly. The arguments pass
 * through shared checks that fail before anything is written. Guns and squad size also feed the
 * squad's balance, so those commands reload it once the new values are stored.
 */
#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/guns/gun_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/save/progression_data_model.h"
#include "game/squad/unit_manager.h"
#include "playtest/command.h"

namespace qv {
namespace {

// Zero is accepted, while text that cannot be read as a number and negative values are refused.
// The result is cut to the precision the money cheat uses, for rubies as well.
Vexnum amount(const Arguments& args) {
    const auto value = Vexnum::TryParse(args.word(0));
    if (!value || value->sign() < 0) fail("'{}' is not an amount", args.word(0));
    return value->ToPrecision(CurrencySystem::CheatMoneyPrecision);
}

// Both ends of the range are allowed.
int numberIn(const Arguments& args, size_t index, int min, int max) {
    const int value = args.integer(index);
    if (value < min || value > max) fail("{} is not between {} and {}", value, min, max);
    return value;
}

int count(const Arguments& args) {
    return numberIn(args, 0, 0, std::numeric_limits<int>::max());
}

void setGuns(Player&, const Arguments& args) {
    if (args.count() > GunSystem::InventorySize) fail("there are only {} slots", GunSystem::InventorySize);
    // The full list is built and checked before the inventory is touched, so one bad number leaves
    // the old guns in place. Slots that are not named become empty: "guns 4" clears all but the
    // first.
    std::vector<int> slots(GunSystem::InventorySize, -1);
    for (size_t slot = 0; slot < args.count(); ++slot)
        slots[slot] = numberIn(args, slot, -1, GunSystem::GunCount() - 1);

    GunSystem& guns = GameRoot::Instance().gunSystem();
    guns.Owned_Gun_list() = slots;
    for (int gun : slots) guns.MarkCollected(gun);
    guns.ReloadGunUI();
    Unit_manager::Balance_Reload();
}

void setSquad(Player&, const Arguments& args) {
    // The saved upgrade level is one less than the number of cats: level 0 means one cat, and
    // "squad 5" stores 4. That is why the limit is one above the highest level.
    const int cats = numberIn(args, 0, 1, RebirthSystem::UnitMaxLv() + 1);
    RebirthSystem::Data().RebirthUpgradeLv[RebirthSystem::UnitNum] = cats - 1;
    Unit_manager::Balance_Reload();
    // Listeners are told last, when the balance already fits the new number.
    RebirthSystem::OnRebirthChanged().raise(RebirthSystem::UnitNum);
}

const Command commands[] = {
    {"money AMOUNT", "sets the money (1500, 2.5e30, 12k)",
     [](Player&, const Arguments& args) { CurrencySystem::Cheat_SetMoney(amount(args)); }},
    {"rubies AMOUNT", "sets the rubies",
     [](Player&, const Arguments& args) { CurrencySystem::setRuby(amount(args)); }},
    {"gems COUNT", "sets the gems",
     [](Player&, const Arguments& args) { CurrencySystem::setDia(count(args)); }},
    {"petcoins COUNT", "sets the pet coins",
     [](Player&, const Arguments& args) { CurrencySystem::setPetCoin(count(args)); }},
    {"guns NUMBER...", "replaces the guns, from the first slot on; -1 leaves one empty", setGuns},
    {"squad COUNT", "sets the number of cats", setSquad},
};

} // namespace
} // namespace qv
