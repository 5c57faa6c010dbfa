#pragma once

#include "game/tables/language.h"
#include "game/tables/table.h"

#define QV_LANGUAGES                                                                                         \
    ko, en, ja, es, ptbr, th, tw, vi, bg, cn, cs, da, nl, et, fi, fr, de, el, hu, id, it, lv, lt, no, pl,    \
        pt, ro, ru, sk, sl, sv, tr, ua, ms

namespace qv {

struct LocalizeTableData {
    std::string idx;
    std::string QV_LANGUAGES;
    FIELDS(idx, QV_LANGUAGES)

    // English for a number that names no language.
    const std::string& text(ProjectEnums::Language language) const;
};

class LocalizeTable : public KeyedTable<LocalizeTableData, std::string> {
public:
    // The columns are "key", then languages by name; "\n" in a cell is a line break. Throws Error for a
    // repeated key, an empty cell or a supported language without a column.
    void merge(const Csv& csv);

private:
    std::unordered_map<std::string, std::string> sourceOfKey_;
};

// The game's texts: every asset with the label "text".
class Localize : public LocalizeTable {
public:
    // Null before the tables have loaded.
    static Localize* Resolve();

    void readAsset() override;
};

} // namespace qv
