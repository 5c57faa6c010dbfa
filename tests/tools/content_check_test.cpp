/*
 * Runs the `check_content` program on a scratch copy of the baked assets and compares what it
 * prints with what a given fault should produce. `checkWith` makes a fresh copy, lets a function
 * rewrite one file's text, runs the program and returns its error output. The tests hand it such
 * functions, built by `replacing` or a local lambda. An empty result means that the check passed.
 */
#include "base/log.h"
#include "engine/host/window.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// The build's own check, run on a copy of the baked assets with one file spoiled.
class ContentCheck : public testing::Test {
protected:
    // What the check printed, or empty when it passed.
    std::string checkWith(const std::string& file, const std::function<std::string(std::string)>& spoil) {
        // Earlier calls in the same test leave their spoiled copy here, so it is removed first and
        // each case sees one fault alone.
        const std::string assets = scratch.path() + "/assets";
        fs::remove_all(assets);
        fs::copy(programFolder() + "assets", assets, fs::copy_options::recursive);
        if (!file.empty()) {
            // The whole text is in memory and the reading stream is gone before the next statement
            // truncates the same file.
            std::string text = (std::ostringstream() << std::ifstream(assets + "/" + file).rdbuf()).str();
            std::ofstream(assets + "/" + file, std::ios::trunc) << spoil(std::move(text));
        }
        const std::string report = scratch.path() + "/report";
        // Only the error stream is caught, so anything on standard output would not count as a
        // report.
        const int status = std::system(
            fmt::format("'{}check_content' '{}' 2>'{}'", programFolder(), assets, report).c_str());
        const std::string printed = (std::ostringstream() << std::ifstream(report).rdbuf()).str();
        // Status and output must agree: a failure without a message and a message with a zero
        // status both fail the test.
        EXPECT_EQ(status != 0, !printed.empty()) << printed;
        return printed;
    }

    // Changes the first occurrence only. When `from` is absent the expectation names it before
    // `replace` throws on `npos`, so a case whose text has left the assets cannot pass unnoticed.
    static std::function<std::string(std::string)> replacing(std::string from, std::string to) {
        return [from, to](std::string text) {
            const auto at = text.find(from);
            EXPECT_NE(at, text.npos) << from;
            return text.replace(at, from.size(), to);
        };
    }

    ScratchFolder scratch;
};

TEST_F(ContentCheck, PassesTheShippedAssetsAndNamesTheFileAndLineOfEachFault) {
    EXPECT_EQ(checkWith("", {}), "");
    // The inner lambda holds its own copy of the line, since it runs long after this call has
    // returned.
    const auto appending = [](std::string line) { return [line](std::string text) { return text + line; }; };
    const struct {
        const char* file;
        std::function<std::string(std::string)> spoil;
        // Matched as a substring, so the scratch folder's path in front and any further text
        // behind do not matter.
        const char* report;
    } cases[] = {
        {"tables/PetInfo.csv", appending("3,Pet_03,20,5\n"),
         "assets/tables/PetInfo.csv:12: the key '3' is already on line 5"},
        {"tables/PetInfo.csv", appending("10,Pet_10,lots,5\n"), "assets/tables/PetInfo.csv:12: money:"},
        {"text/ads.csv", appending("Ad_Broken,\xff,b,c\n"), "assets/text/ads.csv:"},
        {"ui/boot_cover.xml", replacing("key=\"Loading\"", "key=\"No_Such_Key\""),
         "assets/ui/boot_cover.xml:9: keyLocalize: unknown text key 'No_Such_Key'"},
        // A shared piece's fault names each place of use, up to the layout.
        {"ui/pieces/common.xml", replacing("sprite=\"ui_btn_$tone\"", "sprite=\"ui_btn_$tone\" nosuch=\"1\""),
         "assets/ui/pieces/common.xml:40, in the PushButton at "},

        // A plain read would take 0 for the built-in value.
        {"tables/Define.csv", replacing("relic_value_base,", "relic_valve_base,"),
         "assets/tables/Define.csv: the balance key 'relic_value_base' is missing"},
        {"tables/Define.csv", replacing("monster_clear_reward,30", "monster_clear_reward,3O"),
         "assets/tables/Define.csv:52: the balance key 'monster_clear_reward' must be a whole number"},
        {"tables/Define.csv", replacing("relic_upgrade_price,2;2;2;50", "relic_upgrade_price,2;2;50"),
         "assets/tables/Define.csv:82: the balance key 'relic_upgrade_price' must be whole numbers separated "
         "by ';', 4 or more"},
        {"tables/Define.csv", replacing("boulder_stage_scale,2.2;", "boulder_stage_scale,2.2:"),
         "assets/tables/Define.csv:13: the balance key 'boulder_stage_scale' must be numbers separated by "
         "';'"},
    };
    for (const auto& test : cases)
        EXPECT_THAT(checkWith(test.file, test.spoil), HasSubstr(test.report)) << test.file;
}

// Those keep their built-in value without a row, as they do at run time.
TEST_F(ContentCheck, LetsAKeyGoThatKeepsItsBuiltInValue) {
    // The row goes together with its line break, so no blank line is left to be judged instead of
    // the missing key.
    EXPECT_EQ(checkWith("tables/Define.csv", replacing("monster_unit_range_mult,1\n", "")), "");
    EXPECT_EQ(checkWith("tables/Define.csv", replacing("gun_merge_first_fixed,6;11\n", "")), "");
}

} // namespace
} // namespace qv
