/*
 * Publishes a file of remote values, boots the game and checks which table rows changed. A plain
 * key replaces the value of a Define row, while a table document names a table, its rows and the
 * cells to replace. Whatever does not fit is logged and skipped on its own, so the rest still
 * applies. A fetch that fails leaves the shipped values, and one that is late changes the rows
 * when it arrives.
 */
#include "game/battle/stage_balance.h"
#include "game/boot/game_root.h"
#include "game/economy/upgrade_system.h"
#include "game/online/ks_remote_prop.h"
#include "game/tables/battle_tables.h"
#include "game/tables/csv.h"
#include "game/tables/define.h"
#include "game/tables/upgrade_tables.h"
#include "services/local/local_remote_config.h"
#include "services/service_faults.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

#include <fstream>
#include <thread>

namespace qv {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

class RemoteConfigTest : public GameTest {
protected:
    // Has to run before the boot that should see the values. The stream is a temporary, so the
    // file is written out and closed by the end of the statement.
    void publish(std::string_view json) const {
        std::ofstream(dataDir.path() + "/" + std::string(publishedRemoteConfigFile)) << json;
    }
    static int clearDia() { return Define::get().GetInt("boss_clear_dia"); }
};

TEST(RemoteDefaults, TwoDefineRowsWithOneKeyStopTheFetchBeforeItBegins) {
    Define table;
    table.name = "Define";
    table.read(Csv::parse("index,value\na,1\nb,2\na,3\n", "Define.csv"));
    table.Load();
    // The error is caught to check its text and then thrown on, because EXPECT_THROW sees just the
    // type.
    EXPECT_THROW(
        {
            try {
                KsRemoteProp::DefaultsOf(table);
            } catch (const Error& error) {
                EXPECT_THAT(error.what(), HasSubstr("two Define rows have the key 'a'"));
                throw;
            }
        },
        Error);
    // Dropping the last row takes away the second a, and a and b remain as two defaults.
    table.DataList.pop_back();
    EXPECT_EQ(KsRemoteProp::DefaultsOf(table).size(), 2u);
}

TEST_F(RemoteConfigTest, PublishedValuesReplaceRowsAndCellsAndWhatIsWrongIsLoggedByKey) {
    // The upgrades come as an object and the waves as a string that holds a document, with spaces
    // in front, and both forms have to work. Waves have a key of two parts, so 1;1 finds the row
    // {1, 1}, while 1 alone names no row. Good and bad cells share one upgrade row to show that a
    // bad cell does not cost the good ones.
    publish(R"({
        "boss_clear_dia": "5",
        "boulder_stage_health_base": "777",
        "no_such_key": "1",
        "table_upgrades": {"tableName": "MainUpgradeInfo", "data": [
            {"key": "9", "values": [{"column": "price_base", "value": "1"}]},
            {"key": "0", "values": [{"column": "price_base", "value": "40"},
                                    {"column": "price_bass", "value": "2"},
                                    {"column": "max_lv", "value": "many"},
                                    {"column": "value_base", "value": {"x": 1}},
                                    {"column": "price_growth", "value": "1.5"}]}]},
        "table_waves": "  {\"tableName\": \"BoulderWaveInfo\", \"data\": [{\"key\": \"1;1\", \"values\": [{\"column\": \"wave_count\", \"value\": \"3\"}]}, {\"key\": \"1\", \"values\": [{\"column\": \"wave_count\", \"value\": \"9\"}]}]}",
        "table_broken": "{\"tableName\": ",
        "table_list": "[1]",
        "table_withdrawn": "",
        "table_nowhere": {"tableName": "NoSuchTable", "data": []}
    })");
    std::vector<std::string> warnings;
    // An empty sink is set for a moment to get hold of the game's own. The new sink passes each
    // message on to it, so takeErrors still sees the errors, and it is taken out after the boot
    // because it writes to a local list.
    const LogSink gameSink = setLogSink({});
    setLogSink([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Warning) warnings.emplace_back(message);
        gameSink(level, message);
    });
    boot();
    setLogSink(gameSink);

    EXPECT_EQ(clearDia(), 5);
    EXPECT_EQ(StageBalance::StageHealthBase, 777) << "read again at the balance refresh";
    const MainUpgradeInfoData& power = MainUpgradeInfo::get().row(0);
    EXPECT_EQ(&power, &MainUpgradeInfo::get().DataList.at(0)) << "rows are changed where they are";
    EXPECT_EQ(power.price_base, 40);
    EXPECT_EQ(power.price_growth, 1.5f);
    // The text many is refused as a number, so the shipped level limit stays although the prices
    // in the same row have changed.
    EXPECT_EQ(power.max_lv, 50000);
    EXPECT_EQ(static_cast<double>(UpgradeSystem::Price_return(Upgrade_type::Power)), 40);
    EXPECT_EQ(BoulderWaveInfo::get().row({1, 1}).wave_count, 3);
    EXPECT_NE(BoulderWaveInfo::get().row({1, 2}).wave_count, 9);

    const auto errors = takeErrors();
    for (const char* expected :
         {"table_upgrades: a row of MainUpgradeInfo was skipped: MainUpgradeInfo has no row",
          "table_upgrades: MainUpgradeInfo has no column 'price_bass'", "'many' is not a whole number",
          "table_upgrades: a cell of MainUpgradeInfo was skipped", "table_waves: a row of BoulderWaveInfo",
          "table_broken", "table_list: the value is not a document",
          "table_nowhere: there is no table 'NoSuchTable'"})
        EXPECT_THAT(errors, Contains(HasSubstr(expected))) << expected;
    // Eight in all: four from the upgrades, for the unknown row, the unknown column and two bad
    // values, one from the waves, and one each for the broken document, the list and the unknown
    // table. The unknown plain key is just a warning.
    EXPECT_EQ(errors.size(), 8u);
    EXPECT_THAT(warnings, Contains(HasSubstr("'no_such_key' has no Define row")));

    // The throw is checked inside the thread, since an exception that leaves a thread ends the
    // program. The join comes before the value is read again.
    std::thread([] { EXPECT_THROW(KsRemoteProp::ChangeDefineValue("boss_clear_dia", "9"), Error); }).join();
    EXPECT_EQ(clearDia(), 5) << "only the main thread changes rows";
}

TEST_F(RemoteConfigTest, AnAnswerAfterTheBootLimitStillChangesTheRows) {
    publish(R"({"boss_clear_dia": "5"})");
    player();
    // The answer takes 12 seconds and the boot waits 8, so the game starts with the shipped 150
    // and turns to 5 about four seconds later.
    services().faults->delay("remoteConfig.fetch", 12);
    boot();
    EXPECT_EQ(clearDia(), 150) << "the boot went on after 8 s";
    ASSERT_TRUE(player().waitUntil([] { return clearDia() == 5; }, 10));
}

TEST_F(RemoteConfigTest, AFailedFetchLeavesTheShippedValuesEvenWhereAnEarlierRunChangedThem) {
    publish(R"({"boss_clear_dia": "5"})");
    // The earlier launch shows that the published 5 does apply. The next one cannot fetch and must
    // start from the shipped 150, so a fetched value is not carried over in the tables.
    runEarlierLaunch([] { EXPECT_EQ(clearDia(), 5); });
    player();
    services().faults->next("remoteConfig.fetch", Fault::Fail);
    boot();
    EXPECT_EQ(clearDia(), 150);
}

// Each would recurse 100,000 deep if it were read.
std::string nestedDeep() {
    return std::string(100'000, '[') + std::string(100'000, ']');
}

TEST_F(RemoteConfigTest, ATableDocumentNestedTooDeepIsRefusedAndTheOtherValuesApply) {
    // The deep part sits inside a string, so the file itself is shallow and can be read. The limit
    // of 64 is met when that string is read as a document, and this costs its own key alone.
    publish(R"({"boss_clear_dia": "5", "table_deep": "{\"tableName\": \"Define\", \"data\": )" +
            nestedDeep() + "}\"}");
    boot();
    player().lobby();
    EXPECT_EQ(clearDia(), 5);
    EXPECT_THAT(takeErrors(),
                UnorderedElementsAre(AllOf(HasSubstr("table_deep"), HasSubstr("deeper than 64"))));
}

TEST_F(RemoteConfigTest, AFileNestedTooDeepIsRefusedAndTheLobbyIsReached) {
    // Here the nesting is in the file itself, so the file is refused as a whole and the value
    // stays at 150. The number of errors is left open, but there must be one and each must name
    // the limit.
    publish(R"({"boss_clear_dia": )" + nestedDeep() + "}");
    boot();
    player().lobby();
    play("wait 2\ntap Guns\nlobby");
    EXPECT_EQ(clearDia(), 150);
    EXPECT_THAT(takeErrors(), AllOf(Not(IsEmpty()), Each(HasSubstr("deeper than 64"))));
}

} // namespace
} // namespace qv
