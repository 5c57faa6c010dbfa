/*
 * Holds open sheets in a map keyed by rising ids, so the map's order is the order of opening, and
 * lets code press their buttons by label.
 */
#include "services/local/memory_sheets.h"

#include "base/log.h"

#include <algorithm>

namespace qv {

Sheets::Id MemorySheets::show(Sheet sheet) {
    open_.emplace(++lastId_, std::move(sheet));
    return lastId_;
}

void MemorySheets::update(Id id, Sheet sheet) {
    if (const auto found = open_.find(id); found != open_.end()) found->second = std::move(sheet);
}

void MemorySheets::close(Id id) {
    open_.erase(id);
}

const Sheet* MemorySheets::top() const {
    // Walks from the highest id down, so the newest sheet that isn't a banner wins.
    for (auto sheet = open_.rbegin(); sheet != open_.rend(); ++sheet)
        if (!sheet->second.banner) return &sheet->second;
    return nullptr;
}

void MemorySheets::press(std::string_view button) {
    // A copy, since the callback may close the sheet.
    const Sheet sheet = top() ? *top() : Sheet{};
    const auto found = std::ranges::find(sheet.buttons, button);
    if (found == sheet.buttons.end()) fail("no sheet with the button '{}' is up", button);
    // The callback gets the button's index: pressing "B" of "A", "B" passes 1.
    if (sheet.onButton) sheet.onButton(static_cast<int>(found - sheet.buttons.begin()));
}

} // namespace qv
