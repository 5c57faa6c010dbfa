#include "engine/text/text_layout.h"
#include "game/boot/font_fallback_replacer.h"
#include "game/economy/balance.h"
#include "game/tables/define.h"
#include "game/tables/localize.h"
#include "game/tables/localize_table.h"
#include "game/tables/tables.h"
#include "support/engine_test.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace qv {
namespace {

using ProjectEnums::Language;

class ShippedTablesTest : public EngineTest {
protected:
    ShippedTablesTest() { Tables::Create(); }

    // The string literal right after each use of one of the calls, in all of the game's sources.
    static std::set<std::string> literalsPassedTo(std::initializer_list<std::string_view> calls) {
        std::set<std::string> literals;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(QUARVELL_SOURCES)) {
            if (!entry.is_regular_file()) continue;
            const std::string code = (std::ostringstream() << std::ifstream(entry.path()).rdbuf()).str();
            for (std::string_view call : calls) {
                for (auto at = code.find(call); at != code.npos; at = code.find(call, at + 1)) {
                    const auto open = code.find_first_not_of(" \n", at + call.size());
                    const auto close = code.find('"', open + 1);
                    if (code[open] == '"' && (code[close + 1] == ')' || code[close + 1] == ','))
                        literals.insert(code.substr(open + 1, close - open - 1));
                }
            }
        }
        EXPECT_FALSE(literals.empty());
        return literals;
    }
};

// A repeated row is ignored by lookups but still counted, so it would add grades or guns.
TEST_F(ShippedTablesTest, NoTableRepeatsAKey) {
    for (const auto& table : Tables::Instance()->GetAllTables()) {
        std::set<std::string> seen;
        for (size_t row = 0; row < table->FirstKey.size(); ++row) {
            const std::string key =
                table->FirstKey[row] + (table->SecondKey.empty() ? "" : ";" + table->SecondKey[row]);
            EXPECT_TRUE(seen.insert(key).second) << table->name << " repeats " << key;
        }
    }
}

TEST_F(ShippedTablesTest, EveryTextThatTheCodeNamesExists) {
    for (const std::string& key : literalsPassedTo({"localize("})) EXPECT_TRUE(hasText(key)) << key;
    EXPECT_EQ(localize("No_Such"), "empty!!No_Such");
    TextKey field;
    FieldContext context;
    EXPECT_THROW(parseField(field, "No_Such", context), Error);
}

// The content check finds a key that the game reads and the table lacks; this finds a row that nothing
// reads, such as a misspelled key whose reader then keeps its built-in value.
TEST_F(ShippedTablesTest, EveryBalanceRowIsAKeyThatTheGameReads) {
    BalanceKeys keys(Define::get());
    Balance().read(keys);
    std::set<std::string> read;
    for (const BalanceKeys::Read& one : keys.reads()) read.insert(one.key);
    for (const DefineData& row : Define::get().DataList) EXPECT_TRUE(read.contains(row.index)) << row.index;
}

TEST_F(ShippedTablesTest, TranslationsKeepTheirPlaceholders) {
    for (const LocalizeTableData& row : Localize::Resolve()->DataList)
        for (const char* placeholder : {"{0", "{1", "{2", "{3"})
            for (const std::string& text : {row.ko, row.ja})
                EXPECT_EQ(text.find(placeholder) == text.npos, row.en.find(placeholder) == text.npos)
                    << row.idx;
}

TEST_F(ShippedTablesTest, EveryLanguageCanDrawItsTextsAndHangul) {
    FontFallbackReplacer::Create();
    for (Language language : ProjectEnums::supportedLanguages) {
        FontFallbackReplacer::Instance()->Apply(language);
        const std::string characters = FontFallbackReplacer::BuildLocalizedCharacterSet(language);
        EXPECT_FALSE(characters.empty());
        EXPECT_FALSE(TextLayout(characters + "데이터", {.literal = true}, Vec2(0)).missesGlyphs())
            << enumName(language);
    }
}

} // namespace
} // namespace qv
