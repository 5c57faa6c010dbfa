/*
 * Checks the keyed tables from CSV text to lookup: key indexing, edits of single cells, error
 * messages, the registry of tables and the merged texts. Most tests get their table from tableOf,
 * so they see the index as Load leaves it. Errors that are logged rather than thrown collect in
 * errors, and a test that expects some takes them out with std::exchange.
 */
#include "game/tables/battle_tables.h"
#include "game/tables/csv.h"
#include "game/tables/define.h"
#include "game/tables/localize_table.h"
#include "game/tables/mode_tables.h"
#include "game/tables/sample_table.h"
#include "game/tables/tables.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using TableTest = EngineTest;

struct ListRow {
    int idx = 0;
    std::string name;
    float weight = 0;
    std::vector<int> values;
    FIELDS(idx, name, weight, values)
};
using ListTable = KeyedTable<ListRow>;

// The name is set before reading and loading because messages quote it, as in "Table: Sample". The
// file name is fixed, and the test of faults looks for it.
template <class T>
std::shared_ptr<T> tableOf(std::string_view csv, std::string name = "Test") {
    auto table = std::make_shared<T>();
    table->name = std::move(name);
    table->read(Csv::parse(csv, "t.csv"));
    table->Load();
    return table;
}

// The text mixes CRLF, a note, a blank line, doubled quotes and a key padded with spaces. Only 5
// and 3 become keys, in file order, but the second 5 is still a row, so count() is 3.
TEST_F(TableTest, TheFirstRowOfAKeyWins) {
    const auto table =
        tableOf<AdventureCoreInfo>("idx,icon_key\r\n# note\n5,\"a,\"\"b\"\"\"\n\n 3 ,c\n5,d\n");
    EXPECT_THAT(table->GetKeys(), ElementsAre(5, 3));
    EXPECT_EQ(table->row(5).icon_key, "a,\"b\"");
    EXPECT_EQ(table->count(), 3);
    EXPECT_EQ(table->GetData(4), nullptr);
    EXPECT_THROW(table->row(4), Error);
}

TEST_F(TableTest, APairKeyThatRepeatsOrDoesNotConvertCostsOnlyItsRow) {
    // The row with x is dropped without an error, the second 2,1 with one. The keys {2, 1} and {2,
    // 2} remain.
    const auto table =
        tableOf<SampleTable>("idx,key2,name\n2,1,first\n2,x,bad\n2,1,again\n2,2,last", "Sample");
    EXPECT_THAT(std::exchange(errors, {}),
                ElementsAre("Duplicate key found: [2, 1]. Index: 2, Table: Sample"));
    EXPECT_EQ(table->row({2, 1}).name, "first");
    EXPECT_EQ(table->GetKeys().size(), 2u);

    EXPECT_TRUE(table->setCell("2;2", "idx", "9"));
    EXPECT_FALSE(table->setCell("2;2", "idx", "nine"));
    EXPECT_FALSE(table->setCell("2;2", "size", "1"));
    EXPECT_FALSE(table->setCell("9;2", "idx", "1"));
    // The index still holds the old key: the row answers to {2, 2} though its idx now reads 9.
    EXPECT_EQ(table->row({2, 2}).idx, 9);
}

TEST_F(TableTest, AnOverrideChangesSingleCellsInPlaceAndSaysWhatItSkipped) {
    const auto table = tableOf<ListTable>("idx,name,weight,values\n4,a,1,1;2\n7,b,2,3\n");
    const ListRow* before = table->GetData(7);
    // Cells are applied in order and a refused one does not stop the rest, so weight turns down
    // "heavy" and later takes 2.5. Column names are case-sensitive, and the spaces around the key
    // are ignored.
    const auto skipped = table->overrideRow(" 7 ", {{"name", "c"},
                                                    {"weight", "heavy"},
                                                    {"Weight", "3"},
                                                    {"values", "9;9"},
                                                    {"weight", "2.5"},
                                                    {"idx", "4"}});
    EXPECT_THAT(skipped, ElementsAre(HasSubstr("'heavy' is not a number"), HasSubstr("no column 'Weight'"),
                                     HasSubstr("Test.values holds a list")));
    EXPECT_EQ(table->GetData(7), before) << "the row stays where it was";
    EXPECT_EQ(before->name, "c");
    EXPECT_EQ(before->weight, 2.5f);
    EXPECT_THAT(before->values, ElementsAre(3));
    EXPECT_EQ(before->idx, 4) << "a key column changes only the row's field";
    EXPECT_EQ(table->row(4).name, "a");

    EXPECT_THROW(table->overrideRow("5", {}), Error);
    EXPECT_THROW(table->overrideRow("seven", {}), Error);
    const auto pairs = tableOf<SampleTable>("idx,key2,name\n2,1,first\n", "Sample");
    EXPECT_TRUE(pairs->overrideRow("2;1", {{"name", "changed"}}).empty());
    EXPECT_EQ(pairs->row({2, 1}).name, "changed");
    EXPECT_THROW(pairs->overrideRow("2", {{"name", "x"}}), Error);
}

TEST_F(TableTest, FaultsNameTheFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"idx,icon_key,size\n", "t.csv:1: unknown column 'size'"},
        {"idx\n", "t.csv:1: the column 'icon_key'"},
        {"idx,icon_key\n0,a\n1,b,c", "t.csv:3: 3 cells"},
        {"idx,icon_key\n\nx,a", "t.csv:3: idx:"},
        {"idx,icon_key\n0,\"a", "t.csv:2: a quoted cell"},
        {"", "t.csv: no header"},
    };
    for (const auto& [csv, message] : cases)
        EXPECT_THAT([csv = csv] { tableOf<AdventureCoreInfo>(csv); },
                    ThrowsMessage<Error>(HasSubstr(message)));
}

TEST_F(TableTest, TheRegistryFindsByClassNameAndOverrideKey) {
    const auto make = [](const char* name) { return tableOf<AdventureCoreInfo>("idx,icon_key", name); };
    Tables tables;
    tables.tableList = {make("Cores")};
    tables.miscTableList = {make("Cores"), make("Spare")};
    // "event" has two tables of one class, so ReplaceWith has to settle on one, and the null under
    // "none" must not upset Load.
    tables.overrideTables = {{"event", make("Early")}, {"event", make("Late")}, {"none", nullptr}};
    tables.Load();

    EXPECT_EQ(tables.FindTableByName("Cores"), tables.GetTable<AdventureCoreInfo>());
    EXPECT_TRUE(tables.FindTableByName("Spare") && tables.FindTableByName("Early"));
    EXPECT_EQ(tables.GetTable<Define>("event"), nullptr);
    tables.ReplaceWith("event");
    EXPECT_EQ(tables.GetTable<AdventureCoreInfo>()->name, "Late");

    // Two tables of one class in tableList make Load throw. After AddTable for that class the same
    // Load passes and finds "Only".
    tables.tableList.push_back(make("Second"));
    EXPECT_THROW(tables.Load(), Error);
    tables.AddTable(typeid(AdventureCoreInfo), make("Only"));
    tables.Load();
    EXPECT_EQ(tables.GetTable<AdventureCoreInfo>()->name, "Only");
}

TEST_F(TableTest, DefineReadsBadNumbersAsZeroButKeepsAGoodList) {
    // 2.5e1 is no whole number, so GetInt gives 0 where GetDouble gives 25. The closing ';' of the
    // last list leaves an empty item, which spoils the whole list.
    const auto define =
        tableOf<Define>("index,value\nint, 42 \nreal,2.5e1\ncomma,\"2,5\"\nlist,1; 2\nbad,1;2;");
    EXPECT_EQ(define->GetInt("int"), 42);
    EXPECT_EQ(define->GetInt("real"), 0);
    EXPECT_EQ(define->GetDouble("real"), 25);
    double value = 1;
    EXPECT_FALSE(define->TryGetDouble("comma", value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(define->GetString("missing"), std::nullopt);

    // Unlike TryGetDouble, a failed readList leaves its target alone, hence the 7. All three calls
    // fail, so || runs each of them and three errors are logged; the third finds two items where 3
    // are asked for.
    std::vector<int> list{7};
    EXPECT_FALSE(define->readList("bad", list) || define->readList("missing", list) ||
                 define->readList("list", list, 3));
    EXPECT_EQ(std::exchange(errors, {}).size(), 3u);
    EXPECT_THAT(list, ElementsAre(7));
    EXPECT_TRUE(define->readList("list", list, 2));
    EXPECT_THAT(list, ElementsAre(1, 2));
}

TEST_F(TableTest, TextsMatchColumnsByNameAndRefuseGaps) {
    using ProjectEnums::Language;
    LocalizeTable texts;
    texts.merge(Csv::parse("key,ja,en,ko\nHi,やあ,Hi\\nthere,안녕", "a.csv"));
    texts.Load();
    EXPECT_EQ(texts.row("Hi").text(Language::ko), "안녕");
    // A language without a column gives an empty text, but the value 99 gives the English one.
    EXPECT_EQ(texts.row("Hi").text(Language::es), "");
    EXPECT_EQ(texts.row("Hi").text(Language{99}), "Hi\nthere");

    const std::pair<const char*, const char*> cases[] = {
        {"key,en,ko,ja\nHi,a,b,c", "b.csv:2: the key 'Hi' is already in a.csv"},
        {"key,en,ko,ja\nBye,a,,c", "b.csv:2: a cell is empty"},
        {"key,en,ko", "b.csv:1: the column 'ja'"},
    };
    for (const auto& entry : cases)
        EXPECT_THAT([&] { texts.merge(Csv::parse(entry.first, "b.csv")); },
                    ThrowsMessage<Error>(HasSubstr(entry.second)));
}

} // namespace
} // namespace qv
