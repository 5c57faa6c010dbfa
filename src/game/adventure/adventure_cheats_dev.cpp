/*
 * Shortcuts for testing: two move saved times into the past instead of touching the clock, and one
 * forces an expedition to finish and refreshes the panel.
 */
#include "game/adventure/adventure_screens.h"
#include "game/adventure/adventure_system.h"
#include "game/save/adventure_data_model.h"

namespace qv {

void AdventureSystem::Cheat_ReduceAllAdventure(TimeSpan span) {
    for (int type = 0; type < MapTypeCount; ++type)
        for (int map = 0; map < MapsPerType; ++map)
            if (AdventureMapDataModel* record = mapRecord(static_cast<Map_Type>(type), map);
                record && record->IsEnter)
                record->EnterTime = record->EnterTime - span;
    // Raised once after the whole sweep, not for each map.
    OnAdventureChanged().raise();
}

void AdventureSystem::Cheat_ReduceTicket(TimeSpan span) {
    Data().LastTicketCharge = Data().LastTicketCharge - span;
}

void PopupAdventureExit::Cheat_Clear() {
    if (AdventureSystem* system = AdventureSystem::Sys()) system->Adventure_ForceFinish(_type, _index);
    // Reloaded after the forced finish, so that the list reads the new status.
    if (Adventure_Panel* panel = Adventure_Panel::Instance) panel->Map_Info_List_Reload(_type);
    Hide();
}

} // namespace qv
