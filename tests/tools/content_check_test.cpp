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
        const std::string assets = scratch.path() + "/assets";
        fs::remove_all(assets);
        fs::copy(programFolder() + "assets", assets, fs::copy_options::recursive);
        if (!file.empty()) {
            std::string text = (std::ostringstream() << std::ifstream(assets + "/" + file).rdbuf()).str();
            std::ofstream(assets + "/" + file, std::ios::trunc) << spoil(std::move(text));
        }
        const std::string report = scratch.path() + "/report";
        const int status = std::system(
            fmt::format("'{}check_content' '{}' 2>'{}'", programFolder(), assets, report).c_str());
        const std::string printed = (std::ostringstream() << std::ifstream(report).rdbuf()).str();
        EXPECT_EQ(status != 0, !printed.empty()) << printed;
        return printed;
    }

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
    const auto appending = [](std::string line) { return [line](std::string text) { return text + line; }; };
    const struct {
        const char* file;
        std::function<std::string(std::string)> spoil;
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
    };
    for (const auto& test : cases)
        EXPECT_THAT(checkWith(test.file, test.spoil), HasSubstr(test.report)) << test.file;
}

} // namespace
} // namespace qv
