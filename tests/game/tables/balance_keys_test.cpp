/*
 * Checks how BalanceKeys turns the text values of a Define table into numbers, first read by read,
 * then as a bare test of a text against a rule, and last through Balance, which fills its struct
 * from the same keys. The tables are small CSV texts written in the tests. Reads are logged in
 * order, and errors gathers what the reads report.
 */
#include "game/economy/balance.h"
#include "game/tables/csv.h"
#include "game/tables/define.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::ElementsAre;
using testing::Optional;
using BalanceKeysTest = EngineTest;

Define defineOf(std::string_view csv) {
    Define define;
    define.read(Csv::parse(csv, "Define.csv"));
    define.Load();
    return define;
}

// A plain read takes a missing or unreadable value for 0; a kept one answers nothing, so that the reader
// keeps its built-in value.
TEST_F(BalanceKeysTest, EachRuleReadsAMissingOrBadValueAsItsOwn) {
    // The spaces around 42 are there to be ignored, and lists are split at semicolons.
    const Define define = defineOf("index,value\nint, 42 \nreal,2.5e1\nword,many\nlist,1;2\nshort,1\n");
    BalanceKeys keys(define);
    EXPECT_EQ(keys.integer("int"), 42);
    // 2.5e1 is a whole number, 25, but not written as an integer, so this rule cannot read it.
    EXPECT_EQ(keys.integer("real"), 0);
    EXPECT_EQ(keys.integer("missing"), 0);
    EXPECT_EQ(keys.real("real"), 25);
    EXPECT_EQ(keys.real("word"), 0);
    EXPECT_EQ(keys.keptInteger("int"), 42);
    EXPECT_EQ(keys.keptInteger("word"), std::nullopt);
    EXPECT_EQ(keys.keptReal("missing"), std::nullopt);
    EXPECT_EQ(keys.keptSingle("real"), 25.f);
    EXPECT_THAT(keys.keptIntegers("list"), ElementsAre(1, 2));
    EXPECT_THAT(keys.keptReals("word"), ElementsAre());
    EXPECT_THAT(keys.integers("list", 2), Optional(ElementsAre(1, 2)));
    // Takes the errors out and leaves the list empty, so the next count covers only the two reads
    // in between. Nothing up to here has reported any.
    EXPECT_EQ(std::exchange(errors, {}).size(), 0u);
    EXPECT_EQ(keys.integers("short", 2), std::nullopt);
    EXPECT_EQ(keys.reals("missing"), std::nullopt);
    EXPECT_EQ(std::exchange(errors, {}).size(), 2u);
    // Failed reads are logged as well. Index 12 is the thirteenth read, the one that wanted two
    // values from a list of one.
    EXPECT_EQ(keys.reads().size(), 14u);
    EXPECT_EQ(keys.reads()[12].key, "short");
    EXPECT_EQ(keys.reads()[12].minCount, 2u);
}

TEST_F(BalanceKeysTest, TellsWhetherATextReadsByItsRule) {
    using Rule = BalanceKeys::Rule;
    // Blank text is fine for a kept rule, which then keeps its default, but not for a plain one. A
    // comma is no decimal point, and an empty item spoils a whole list.
    const struct {
        const char* text;
        Rule rule;
        std::size_t minCount;
        bool readable;
    } cases[] = {
        {" 7 ", Rule::Int, 1, true},        {"7.5", Rule::Int, 1, false},    {"", Rule::Int, 1, false},
        {"", Rule::KeptInt, 1, true},       {"x", Rule::KeptInt, 1, false},  {"1e3", Rule::Real, 1, true},
        {"1,5", Rule::Real, 1, false},      {"1;2", Rule::Ints, 2, true},    {"1;2", Rule::Ints, 3, false},
        {"1;;2", Rule::KeptInts, 1, false}, {"0.5;2", Rule::Reals, 1, true}, {"  ", Rule::KeptReals, 1, true},
    };
    for (const auto& test : cases)
        EXPECT_EQ(BalanceKeys::readable(test.text, test.rule, test.minCount), test.readable)
            << '"' << test.text << "\" " << static_cast<int>(test.rule) << ' ' << test.minCount;
}

// A renamed plain key reads as 0 in the struct, a kept one as nothing.
TEST_F(BalanceKeysTest, TheStructTakesEachKeyByItsRule) {
    const Define define = defineOf("index,value\nrelic_value_base,105\nmonster_unit_range_mult,2\n");
    Balance balance;
    BalanceKeys keys(define);
    balance.read(keys);
    // The table leaves out most keys on purpose, so errors about them are dropped.
    std::exchange(errors, {});
    EXPECT_EQ(balance.relic.Value_Base, 105);
    EXPECT_EQ(balance.relic.Value_Growth, 0);
    EXPECT_THAT(balance.monster.UnitRangeMult, Optional(2.0));
    EXPECT_EQ(balance.boss.UnitRangeMult, std::nullopt);
    EXPECT_EQ(balance.adReward.Boss, std::nullopt);
}

} // namespace
} // namespace qv
