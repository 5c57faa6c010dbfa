#include "game/ui/page_router.h"

#include "game/lobby/page_main.h"

namespace qv {

std::vector<PageRouter::Entry>& PageRouter::migrated() {
    static std::vector<Entry> entries{entryFor<PageMain>(UI_type::Main)};
    return entries;
}

void PageRouter::add(const Entry& entry) {
    const auto known = std::ranges::find(migrated(), entry.type, &Entry::type);
    if (known == migrated().end())
        migrated().push_back(entry);
    else
        *known = entry;
}

// A page opened over a mode (the shop, from the top bar) belongs to the screen being left: kept, it would
// show through the next mode's page, which opens above it. Overlays stay outside the history and stay.
void PageRouter::closeOtherPages() {
    for (UIBase* open : ui().openUIs())
        if (open->uiType == UIBaseType::Page && open->UpdateCurrency &&
            std::ranges::none_of(migrated(), [open](const Entry& entry) { return entry.Owns(*open); }))
            open->Hide();
}

void PageRouter::Go(UI_type type) {
    const bool switching = std::exchange(CurrentType, type) != type;
    if (!UISystem::exists()) return;
    if (switching) closeOtherPages();
    const std::vector<Entry> entries = migrated();
    for (const Entry& entry : entries)
        if (entry.type != type) entry.Close();
    for (const Entry& entry : entries)
        if (entry.type == type) entry.Open();
}

} // namespace qv
