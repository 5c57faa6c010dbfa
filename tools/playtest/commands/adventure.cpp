/*
 * Script commands that open the adventure or set its state directly, without playing for it. The
 * setters write into the shared adventure data, and those for cores and level then raise the event
 * that announces the change.
 */
#include "game/adventure/adventure_screens.h"
#include "game/adventure/adventure_system.h"
#include "game/adventure/relic_system.h"
#include "game/boot/game_root.h"
#include "game/save/adventure_data_model.h"
#include "game/ui/ui_system.h"
#include "playtest/command.h"

namespace qv {
namespace {

AdventureSystem& adventure() {
    // Commands that need only the static Data() call this first as well, so that one run too early
    // stops with this message.
    if (!AdventureSystem::Sys()) fail("the game has not booted");
    return *AdventureSystem::Sys();
}

const Command commands[] = {
    {"adventure", "open the adventure, which the lobby does not offer",
     [](Player&, const Arguments&) { ui().OpenUI<PopupAdventure>(); }},
    {"cores COUNT COUNT COUNT COUNT", "sets the forest, desert, tundra and all-kind cores",
     [](Player&, const Arguments& args) {
         adventure();
         // Arguments go to the core types by index, so the usage text must name them in that
         // order.
         for (int type = 0; type < AdventureSystem::CoreTypeCount; ++type)
             AdventureSystem::Data().CurrencyCore[type] = args.integer(type);
         AdventureSystem::OnCoreChanged().raise();
     }},
    {"adventure-level LEVEL", "sets the adventure level, counted from 1, with no experience",
     [](Player&, const Arguments& args) {
         adventure();
         // Stored from 0: level 5 is kept as 4, and anything below 1 becomes the first level.
         AdventureSystem::Data().Lv = std::max(args.integer(0) - 1, 0);
         AdventureSystem::Data().Exp = 0;
         // Raised last, so that listeners find the new level and the cleared experience together.
         AdventureSystem::OnAdventureChanged().raise();
     }},
    {"tickets COUNT", "sets the adventure tickets",
     [](Player&, const Arguments& args) {
         adventure();
         AdventureSystem::Data().TicketNow = std::max(args.integer(0), 0);
     }},
    {"expeditions-end", "every running expedition finishes now",
     [](Player&, const Arguments&) {
         AdventureSystem& system = adventure();
         // Goes through each map of each type without asking whether an expedition is running
         // there.
         for (int type = 0; type < AdventureSystem::MapTypeCount; ++type)
             for (int map = 0; map < AdventureSystem::MapsPerType; ++map)
                 system.Adventure_ForceFinish(static_cast<Map_Type>(type), map);
     }},
};

} // namespace
} // namespace qv
