/*
 * Resolves text keys through the registered text table, which is looked up on every call because
 * it may not be there yet.
 */
#include "game/tables/localize.h"

#include "game/tables/localize_table.h"

namespace qv {

std::string localize(std::string_view key) {
    return LocalizeExtention::GetString(Localize::Resolve(), key);
}

// False also while there is no table, which is why parseField tests for the table before it calls
// a key unknown.
bool hasText(std::string_view key) {
    const Localize* table = Localize::Resolve();
    return table && table->GetData(std::string(key));
}

void parseField(TextKey& value, std::string_view text, FieldContext&) {
    // The boot cover must still come up when the tables failed to load.
    if (!text.empty() && Localize::Resolve() && !hasText(text)) fail("unknown text key '{}'", text);
    value.key = text;
}

std::string LocalizeExtention::GetString(const LocalizeTable* table, std::string_view key) {
    const LocalizeTableData* row = table ? table->GetData(std::string(key)) : nullptr;
    return row ? row->text(LocalizeLanguage::Current()) : fmt::format("empty!!{}", key);
}

} // namespace qv
