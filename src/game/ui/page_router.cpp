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

void PageRouter::Go(UI_type type) {
    CurrentType = type;
    if (!UISystem::exists()) return;
    const std::vector<Entry> entries = migrated();
    for (const Entry& entry : entries)
        if (entry.type != type) entry.Close();
    for (const Entry& entry : entries)
        if (entry.type == type) entry.Open();
}

} // namespace qv
