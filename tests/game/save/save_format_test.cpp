/*
 * Checks the bytes that the save models read and write against FlatBuffers' own parser and text
 * generator, which know nothing but the schema files. JSON goes through Stock to bytes, a model
 * reads them, and what the model writes is turned back into text and compared. Later tests cover
 * what such a trip does not show: absent against empty values, refused input, and data from older
 * saves. The last two go through UserDataSystem, whose static Get reaches the modules once a
 * registry has loaded them.
 */
#include "game/save/array_repair.h"
#include "game/save/data_models.h"
#include "game/save/internal_root_data_model.h"
#include "game/save/user_data_system.h"
#include "services/secret_store.h"
#include "support/memory_files.h"

#include <flatbuffers/idl.h>
#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The stock FlatBuffers writer and reader, given nothing but a schema.
class Stock {
public:
    explicit Stock(const std::string& table) {
        const std::string schema = openDataFolder(SAVE_SCHEMA_DIR)->read(table + "_data.fbs").value();
        // A negative step makes the generator write everything on one line, so the expected texts
        // below need no line breaks.
        parser_.opts.indent_step = -1;
        if (!parser_.Parse(schema.c_str())) fail("{}", parser_.error_);
    }

    // Needs the schema that the constructor parsed. The result is a copy, because the parser
    // builds its next buffer in the same place.
    std::string write(const std::string& json) {
        if (!parser_.Parse(json.c_str())) fail("{}", parser_.error_);
        return {reinterpret_cast<const char*>(parser_.builder_.GetBufferPointer()),
                parser_.builder_.GetSize()};
    }

    // Fields that the buffer does not hold are not printed, which is how the tests see that a
    // default was left out. The bytes are not verified first, so they must be a complete buffer.
    // Removing the spaces also takes them out of text values, on both sides of a comparison.
    std::string read(const std::string& bytes) const {
        std::string json;
        flatbuffers::GenerateText(parser_, bytes.data(), &json);
        std::erase(json, ' ');
        return json;
    }

    // Every field holds a value, and no two numbers or texts are alike.
    std::string sample() { return sampleOf(*parser_.root_struct_def_); }

private:
    // The password is left out because a saved one is not expected to be written again, as the
    // last test shows. A table with a number a and a text b gives {a:1,b:"2",}; the parser accepts
    // the trailing comma and the bare names.
    std::string sampleOf(const flatbuffers::StructDef& table) {
        std::string json = "{";
        for (const flatbuffers::FieldDef* field : table.fields.vec)
            if (!field->deprecated && field->name != "playfab_password")
                json += field->name + ":" + sampleOf(field->value.type) + ",";
        return json + "}";
    }

    // Distinct values make two swapped fields show up as a difference, and no value is a default
    // that a writer would drop. A long counts from unixEpochTicks because longs such as
    // last_save_time are dates, and a model refuses an unusable one. The two elements of an array
    // may be made in either order, which only decides which gets the lower number.
    std::string sampleOf(const flatbuffers::Type& type) {
        switch (type.base_type) {
        case flatbuffers::BASE_TYPE_BOOL: return "true";
        case flatbuffers::BASE_TYPE_STRING: return fmt::format("\"{}\"", ++serial_);
        case flatbuffers::BASE_TYPE_LONG: return std::to_string(DateTime::unixEpochTicks + ++serial_);
        case flatbuffers::BASE_TYPE_STRUCT: return sampleOf(*type.struct_def);
        case flatbuffers::BASE_TYPE_VECTOR:
            return fmt::format("[{},{}]", sampleOf(type.VectorType()), sampleOf(type.VectorType()));
        default: return std::to_string(++serial_);
        }
    }

    flatbuffers::Parser parser_;
    // Runs on through nested tables and is never reset, so a second sample from the same Stock
    // differs from the first.
    int serial_ = 0;
};

template <class Model>
Model readFrom(const std::string& table, const std::string& json) {
    Model model;
    // The bytes are a temporary that is gone after this statement, so a model must own all it
    // reads. An exception passes through to the caller; the tests of refused input count on that.
    model.DeserializeFromBytes(Stock(table).write(json));
    return model;
}

template <class Model>
void expectEveryFieldSurvives(const std::string& table) {
    Stock stock(table);
    const std::string json = stock.sample();
    // Compared as text, since two FlatBuffers writers may lay out the same table differently. The
    // sample takes a trip of its own, which gives both sides the same spelling.
    EXPECT_EQ(stock.read(readFrom<Model>(table, json).SerializeToBytes()), stock.read(stock.write(json)));
}

TEST(SaveFormat, EveryFieldTravelsFromTheStockWriterToTheStockReader) {
    // The envelope's checksum is its own: the sample's would not match.
    Stock root("internal_root");
    // Module B has an empty array, which must come back as an empty array and not disappear.
    const std::string json = R"({modules:[{key:"A",bytes:[1,2]},{key:"B",bytes:[]}]})";
    auto envelope = readFrom<InternalRootDataModel>("internal_root", json);
    EXPECT_THAT(root.read(envelope.SerializeToBytes()),
                testing::StartsWith(R"({modules:[{key:"A",bytes:[1,2]},{key:"B",bytes:[]}],checksum:)"));
    expectEveryFieldSurvives<SystemDataModel>("system");
    expectEveryFieldSurvives<CurrencyDataModel>("currency");
    expectEveryFieldSurvives<ProgressionDataModel>("progression");
    expectEveryFieldSurvives<CollectionDataModel>("collection");
    expectEveryFieldSurvives<MissionDataModel>("mission");
    expectEveryFieldSurvives<AdventureDataModel>("adventure");

    Stock stock("shop");
    const std::string sample = stock.sample();
    // The sample sets the old flags to true, so reading appends product ids behind the two sampled
    // ones. The general check above would see a longer array.
    auto shop = readFrom<ShopDataModel>("shop", sample);
    // Without the ids that the old ownership flags added.
    shop.BuyInAppIds.resize(2);
    EXPECT_EQ(stock.read(shop.SerializeToBytes()), stock.read(stock.write(sample)));
}

TEST(SaveFormat, EmptyTextsAndArraysAreWrittenButDefaultsAreNot) {
    SystemDataModel system;
    // An email that is absent leaves no field behind, while the empty texts in the expected output
    // do.
    system.PlayfabEmail.reset();
    // Negative zero equals the default 0, so it must be left out like any other default. A
    // comparison of bits would write it.
    system.TotalPlayTime = -0.f;
    EXPECT_EQ(Stock("system").read(system.SerializeToBytes()),
              R"({bundle_code:"",playfab_display_name:"",language:"",)"
              R"(inter_daily_counts:[],weapon_get_counts:[],ab_test_values:[]})");
    EXPECT_EQ(Stock("currency").read(CurrencyDataModel().SerializeToBytes()),
              R"({money:{digits:""},money_accum:{digits:""},ruby:{digits:""}})");
}

TEST(SaveFormat, OnlyAModuleMissingFromTheFileHasAbsentArrays) {
    // The first model has read nothing, the second a file that lacks the gun list. Only the first
    // counts as absent: repairArray returns true once for it, and false for the stored list
    // although that grows from nothing to two entries. The result therefore does not mean that the
    // array was changed.
    CollectionDataModel fresh, stored = readFrom<CollectionDataModel>("collection", "{pet_collect:[true]}");
    EXPECT_TRUE(repairArray(fresh.OwnedGunList, 2, -1));
    EXPECT_FALSE(repairArray(fresh.OwnedGunList, 2, -1));
    EXPECT_FALSE(repairArray(stored.OwnedGunList, 2, -1));
    EXPECT_FALSE(repairArray(stored.PetCollect, 2));
    EXPECT_THAT(stored.OwnedGunList, ElementsAre(-1, -1));
    EXPECT_THAT(stored.PetCollect, ElementsAre(true, false));
    EXPECT_THROW(stored.OwnedGunList[-1], Error);
    // A text that a stored module lacks reads as nullopt, whereas a model that has read nothing
    // starts with an empty text.
    EXPECT_EQ(readFrom<SystemDataModel>("system", "{}").Language, std::nullopt);
}

TEST(SaveFormat, AmountsKeepTheirPrecision) {
    for (const Vexnum& amount : {Vexnum(0), Vexnum(-0.6f), Vexnum(1e300), Vexnum(1.5, 40)}) {
        CurrencyDataModel written, read;
        written.Ruby.SetFrom(amount);
        read.DeserializeFromBytes(written.SerializeToBytes());
        EXPECT_EQ(testing::PrintToString(read.Ruby.ToVexnum()), testing::PrintToString(amount));
    }
    // Without digits the amount is zero whatever the exponent. A lone minus sign, by contrast, is
    // refused in the next test.
    EXPECT_TRUE(readFrom<CurrencyDataModel>("currency", "{money:{exponent:3}}").Money.ToVexnum().isZero());
}

TEST(SaveFormat, UnusableDatesAndAmountsAreRefused) {
    // Each piece is set into a ruby amount, so the first becomes {ruby:{digits:"12x"}}. The last
    // one shows that the exponent's range holds even when the digits are zero.
    for (const char* amount : {R"(digits:"12x")", R"(digits:"-")", R"(digits:"1",exponent:2000000)",
                               R"(digits:"0",exponent:-900000)"})
        EXPECT_THROW(readFrom<CurrencyDataModel>("currency", fmt::format("{{ruby:{{{}}}}}", amount)), Error)
            << amount;
    EXPECT_THROW(readFrom<SystemDataModel>("system", "{last_save_time:-1}"), Error);
    EXPECT_THROW(
        readFrom<AdventureDataModel>("adventure", "{map_types:[{maps:[{enter_time:3155378976000000000}]}]}"),
        Error);
    EXPECT_THROW(readFrom<InternalRootDataModel>("internal_root", "{modules:[{bytes:[1]}]}"), Error);
}

TEST(SaveFormat, OldOwnershipBecomesProductIdsOnce) {
    auto shop = readFrom<ShopDataModel>(
        "shop", R"({is_mine_pack:true,is_remove_ad_all:true,buy_in_app_ids:["quarvell_autoupgrade_pack"]})");
    // The second trip reads ids that the first has already added, so an id added again would make
    // the list too long.
    shop.DeserializeFromBytes(shop.SerializeToBytes());
    EXPECT_THAT(shop.BuyInAppIds, ElementsAre("quarvell_autoupgrade_pack", "quarvell_remove_all_ads",
                                              "quarvell_mine_pack", "quarvell_autoupgrade_pack_2"));
}

TEST(SaveFormat, ForeignModulesKeepTheirBytesAndTheirPlace) {
    // Two entries share the key Future. They must end up as one, in the place of the first and
    // with the bytes of the last, ahead of the game's own modules.
    const auto files = MemoryFiles::holding({{"Master.dat", Stock("internal_root").write(R"({modules:[
        {key:"Future",bytes:[1]}, {key:"Other"}, {key:"Future",bytes:[2,3,4]}]})")}});
    UserDataSystem registry;
    registry.Load(files);
    registry.Save();

    InternalRootDataModel envelope;
    envelope.DeserializeFromBytes(*files->read("Master.dat"));
    std::vector<std::string> keys;
    for (const ModuleDataModel& module : envelope.Modules) keys.push_back(*module.Key);
    EXPECT_THAT(keys, ElementsAre("Future", "Other", "SystemDataModel", "CurrencyDataModel",
                                  "ProgressionDataModel", "CollectionDataModel", "ShopDataModel",
                                  "MissionDataModel", "AdventureDataModel"));
    EXPECT_EQ(envelope.Modules[0].Bytes, "\2\3\4");
}

// Neither load nor store ever calls back, so the outcome of the test cannot depend on an answer
// from the store.
struct RecordingSecrets : SecretStore {
    std::string stored;

    void load(const std::string&, std::function<void(SavedText)>) override {}
    void store(const std::string&, const std::string& secret, std::function<void(bool)>) override {
        stored = secret;
    }
    void erase(const std::string&) override {}
};

TEST(SaveFormat, AnOldPasswordMovesToTheSecretStore) {
    flatbuffers::FlatBufferBuilder builder;
    // FlatBuffers allows no string to be built while a table is open, so the text comes before
    // StartTable.
    const auto password = builder.CreateString("catnip");
    const auto start = builder.StartTable();
    builder.AddElement<std::uint8_t>(flatbuffers::FieldIndexToOffset(2), 1, 0);
    // Fields are found by their number: 7 is read as the password and 20 as AdWatchCount. The
    // zeros passed to AddElement are defaults, and a value equal to its default would not be
    // written.
    builder.AddOffset(flatbuffers::FieldIndexToOffset(7), password);
    builder.AddElement<int>(flatbuffers::FieldIndexToOffset(20), 12, 0);
    builder.Finish(flatbuffers::Offset<flatbuffers::Table>(builder.EndTable(start)));
    InternalRootDataModel envelope;
    envelope.Modules = {
        {"SystemDataModel", {reinterpret_cast<const char*>(builder.GetBufferPointer()), builder.GetSize()}}};

    // Declared before the registry, so it is destroyed after it and the pointer given to Load
    // stays valid.
    RecordingSecrets secrets;
    UserDataSystem registry;
    registry.Load(MemoryFiles::holding({{"Master.dat", envelope.SerializeToBytes()}}), &secrets);
    EXPECT_EQ(secrets.stored, "catnip");
    EXPECT_EQ(UserDataSystem::Get<SystemDataModel>().AdWatchCount, 12);
    EXPECT_THAT(*registry.SerializeToByteArray(), Not(HasSubstr("catnip")));
}

} // namespace
} // namespace qv
