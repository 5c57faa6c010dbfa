/*
 * Looks up the wave spec of a stage and level in the battle table, and falls back on a default
 * spec when there is no row. Callers count from 0 and the table from 1; the shift and the clamping
 * are done here. The lookups share one index, built on first use and again when another table is
 * resolved.
 */
#include "game/battle/boulder_wave_table.h"

#include "base/math.h"
#include "game/tables/battle_tables.h"

#include <map>

namespace qv {
namespace {

constexpr int defaultLevelCount = 5;
// Beyond this a count is taken for a mistake.
constexpr float largestBoulderCount = 1000;

// Stages and levels count from 1 here, as in the table.
struct Index {
    Index() = default;
    explicit Index(const BoulderWaveInfo& source) : table(&source) {
        for (const BoulderWaveInfoData& row : source.DataList) {
            // Stores the row's offset in DataList; of two rows for the same stage and level, the
            // later one wins.
            positions[{row.stage, row.level}] = &row - source.DataList.data();
            levelCount[row.stage] = std::max(levelCount[row.stage], row.level);
            int big = 0, mid = 0;
            BoulderWaveTable::ParseComposition(row.boulder_count, big, mid);
            maxStage = std::max(maxStage, row.stage);
            maxCount = std::max(maxCount, big + mid);
            maxWave = std::max(maxWave, row.wave_count);
        }
    }

    bool usable() const { return !positions.empty(); }
    // Stages past the end repeat the last one: with 50 in the table, 70 reads stage 50. An empty
    // table gives 0, which has no row.
    int tableStage(int stage) const { return std::min(std::max(stage, 0), maxStage - 1) + 1; }
    const BoulderWaveInfoData* find(int stage, int level) const {
        const auto found = positions.find({stage, level});
        return found == positions.end() ? nullptr : &table->DataList.at(found->second);
    }

    const BoulderWaveInfo* table = nullptr;
    std::map<std::pair<int, int>, size_t> positions;
    std::map<int, int> levelCount;
    int maxStage = 0, maxCount = 0, maxWave = 0;
};

const Index& currentIndex() {
    static Index index;
    const BoulderWaveInfo* table = BoulderWaveInfo::Resolve();
    // Tables are told apart by address, so the same table object keeps its index.
    if (table != index.table) index = table ? Index(*table) : Index();
    return index;
}

// Through double: 110 × 0.01f is not the float nearest to 1.1.
float hundredths(int value) {
    return static_cast<float>(value * 0.01);
}

} // namespace

const BoulderWaveTable::Spec BoulderWaveTable::Fallback;

BoulderWaveTable::Spec BoulderWaveTable::SpecFor(int stage, int level) {
    const Index& index = currentIndex();
    // LevelCountOf is at least 1, so the clamp's bounds stay in order. With 5 levels, level 9
    // reads the fifth.
    const int tableLevel = std::clamp(level, 0, LevelCountOf(stage) - 1) + 1;
    const BoulderWaveInfoData* row = index.find(index.tableStage(stage), tableLevel);
    if (!row) return Fallback;
    // The table holds hundredths, so 150 becomes 1.5. A money multiplier of 0 or less counts as 1.
    Spec spec{.Wave = row->wave_count,
              .Duration = hundredths(row->wave_duration),
              .Interval = hundredths(row->boulder_interval),
              .SpeedMul = hundredths(row->boulder_speed_mul),
              .HpMul = hundredths(row->boulder_hp_mul),
              .MoneyMul = row->boulder_money_mul > 0 ? hundredths(row->boulder_money_mul) : 1};
    ParseComposition(row->boulder_count, spec.Big, spec.Mid);
    return spec;
}

int BoulderWaveTable::LevelCountOf(int stage) {
    const Index& index = currentIndex();
    const auto found = index.levelCount.find(index.tableStage(stage));
    return found != index.levelCount.end() && found->second > 0 ? found->second : defaultLevelCount;
}

int BoulderWaveTable::MaxCount() {
    return currentIndex().usable() ? currentIndex().maxCount : Fallback.Count();
}

int BoulderWaveTable::MaxWave() {
    return currentIndex().usable() ? currentIndex().maxWave : Fallback.Wave;
}

// The whole part counts the big boulders and the fraction the mid ones, in units of MidUnit: if
// that were 0.1, 3.2 would mean 3 big and 2 mid.
void BoulderWaveTable::ParseComposition(std::string_view raw, int& big, int& mid) {
    float value = parseFloat(raw).value_or(0);
    // Text that does not parse, or a number out of range, becomes one big boulder.
    if (value <= 0 || value > largestBoulderCount) value = 1;
    big = floorToInt(value);
    // Rounded, because the fraction is seldom exact in a float and cutting it off could lose a
    // boulder.
    mid = roundToInt((value - static_cast<float>(big)) / MidUnit);
    // A fraction too small for even one mid boulder would otherwise leave the wave empty.
    if (big + mid == 0) big = 1;
}

} // namespace qv
