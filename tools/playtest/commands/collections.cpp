/*
 * Fills or checks one of the player's saved lists. Both commands have the first word choose the
 * list and the numbers after it become a full-length copy of the wanted contents; "stock" then
 * writes that copy into the save and refreshes pets and fish, while "expect-stock" compares the
 * two.
 */
#include "game/boot/game_root.h"
#include "game/fish/fish_system.h"
#include "game/pets/pet_system.h"
#include "playtest/command.h"

namespace qv {
namespace {

// The places named by the first word, filled with the numbers after it and then with -1.
std::pair<SavedArray<int>&, std::vector<int>> placesAndContents(const Arguments& arguments) {
    CollectionDataModel& data = PetSystem::Data();
    const std::string_view name = arguments.word(0);
    SavedArray<int>* places = name == "guns"       ? &data.OwnedGunList
                              : name == "pets"     ? &data.OwnedPetList
                              : name == "equipped" ? &data.PetSelectedItems
                              : name == "fish"     ? &data.FishInventory
                                                   : nullptr;
    if (!places) fail("'{}' is not guns, pets, equipped or fish", name);
    // The count includes the list's name, hence the 1 taken off.
    if (arguments.count() - 1 > places->size()) fail("{} has only {} places", name, places->size());
    // With four places, "guns 3 5" becomes 3, 5, -1, -1.
    std::vector<int> contents(places->size(), -1);
    for (size_t i = 1; i < arguments.count(); ++i) contents[i - 1] = arguments.integer(i);
    return {*places, contents};
}

const Command stock("stock WHAT...",
                    "fill guns, pets, equipped or fish with the numbers that follow (-1: empty)",
                    [](Player&, const Arguments& arguments) {
                        // The first half of the pair is a reference, so the assignment below
                        // changes the saved list itself and not a copy.
                        auto [places, contents] = placesAndContents(arguments);
                        places = contents;
                        GameRoot::Instance().petSystem().Pet_Reload();
                        GameRoot::Instance().fishSystem().AfterInventoryChanged();
                    });

const Command expectStock("expect-stock WHAT...", "guns, pets, equipped or fish holds just those numbers",
                          [](Player&, const Arguments& arguments) {
                              const auto [places, contents] = placesAndContents(arguments);
                              // The whole list is compared, so with "pets 4" a pet in the second
                              // place is a failure too.
                              if (places == contents) return;
                              std::string found;
                              for (int item : places) found += fmt::format(" {}", item);
                              fail("{} holds{}", arguments.word(0), found);
                          });

} // namespace
} // namespace qv
