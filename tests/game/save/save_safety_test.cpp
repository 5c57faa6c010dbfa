/*
 * Puts damaged files, failing operations and power cuts before the save code, on a folder held in
 * memory, and checks which save the next launch gives. Each save carries its own amount of money,
 * so one number tells which copy was taken. saveWith makes the bytes, MemoryFiles holds them, and
 * launch turns a folder back into that number or into one of the negative outcomes.
 * UserDataSystem::Get is static, so a registry must have loaded before money is set or read.
 */
#include "base/random.h"
#include "game/save/data_models.h"
#include "game/save/internal_root_data_model.h"
#include "game/save/save_writer.h"
#include "game/save/user_data_system.h"

#include "support/memory_files.h"
#include <flatbuffers/flatbuffers.h>

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::AnyOf;
using Contents = std::map<std::string, std::string>;

// Saves are told apart by their money.
constexpr int newPlayer = 0, loadFailure = -1, lostSave = -2;

void setMoney(int money) {
    UserDataSystem::Get<CurrencyDataModel>().Money.SetFrom(money);
}

// Starts from an empty folder, thus from a new player, and returns the bytes without putting them
// into any folder of the caller.
std::string saveWith(int money) {
    UserDataSystem registry;
    registry.Load(std::make_shared<MemoryFiles>());
    setMoney(money);
    // Lists of texts, of records and of records within records give the truncation and bit tests
    // below more kinds of data to hit.
    UserDataSystem::Get<ShopDataModel>().BuyInAppIds = {"pack"};
    UserDataSystem::Get<ShopDataModel>().PlusPackPurchaseTime = {1, 2};
    UserDataSystem::Get<CollectionDataModel>().Relics = {{1, 2, true}};
    UserDataSystem::Get<AdventureDataModel>().MapTypes = {{.Maps = {{true, DateTime::of(2026, 1, 1)}}}};
    return *registry.SerializeToByteArray();
}

// Serializing the envelope again computes a new checksum over the changed module. The envelope
// therefore reads well, and the damage only shows when the module itself is read.
std::string withDamagedModule(int money) {
    InternalRootDataModel envelope;
    envelope.DeserializeFromBytes(saveWith(money));
    envelope.Modules.back().Bytes = "damaged";
    return envelope.SerializeToBytes();
}

// Plays one start of the game, including the player's answer when a save was lost. It may rename
// files in the folder it is given, so a second launch on the same folder sees the result of the
// first.
int launch(const std::shared_ptr<MemoryFiles>& files) {
    UserDataSystem registry;
    try {
        registry.Load(files);
    } catch (const Error&) {
        EXPECT_THROW(UserDataSystem::Get<SystemDataModel>(), Error);
        // After a failed load there is nothing loaded that could be saved, and this call must
        // leave the folder as it was. The test with the folder that refuses moves compares the
        // contents afterwards.
        registry.Save();
        return loadFailure;
    }
    const int money = static_cast<int>(UserDataSystem::Get<CurrencyDataModel>().Money.ToVexnum());
    if (!registry.loadReport().lost) return money;
    EXPECT_EQ(money, newPlayer);
    // The player is asked, and only the answer sets the damaged files aside: a launch that ends before it
    // finds them in place and asks again. The table's contents are those after the answer.
    EXPECT_FALSE(registry.loadReport().rejected.empty());
    try {
        registry.SetAsideLostSave();
    } catch (const Error&) {
        return loadFailure;
    }
    return lostSave;
}

// Damage is expected here, so log output is dropped for the length of a test. setLogSink returns
// the sink it replaces, which the destructor puts back.
class SaveSafety : public testing::Test {
protected:
    ~SaveSafety() override { setLogSink(sink_); }

private:
    LogSink sink_ = setLogSink([](LogLevel, std::string_view) {});
};

TEST_F(SaveSafety, LoadTakesTheBestCopyAndDestroysNoDamagedOne) {
    const std::string one = saveWith(1), two = saveWith(2), three = saveWith(3);
    const std::string junk = "junk", damaged = withDamagedModule(9);
    // An envelope that can be read but holds no modules. It must count as damaged, or it would
    // hide a good older copy.
    const std::string hollow = InternalRootDataModel().SerializeToBytes();
    const auto file = [](const char* suffix, const std::string& bytes) {
        return Contents::value_type(std::string("Master.dat") + suffix, bytes);
    };
    // The rows show the order of choice: .backup first, then Master.dat, then .tmp, then .old. A
    // .tmp is not even moved while Master.dat is good, and a damaged .tmp on its own means a new
    // player and no lost save. With three in .backup, two in Master.dat and one in .old, three
    // becomes Master.dat, two becomes .old and one is dropped. A taken name such as .damaged leads
    // to .damaged2. Without changedTo the folder must stay as it was.
    const struct {
        Contents before;
        int outcome;
        std::optional<Contents> changedTo = {};
    } cases[] = {
        {{}, newPlayer},
        {{file("", two), file(".old", one), file(".tmp", three)}, 2},
        {{file(".old", one)}, 1},
        {{file(".old", one), file(".tmp", two)}, 2, Contents{file("", two), file(".old", one)}},
        {{file(".old", one), file(".tmp", junk)}, 1, Contents{file(".old", one), file(".tmp.damaged", junk)}},
        {{file(".tmp", damaged)}, newPlayer, Contents{file(".tmp.damaged", damaged)}},
        {{file("", ""), file(".old", one)}, 1, Contents{file(".damaged", ""), file(".old", one)}},
        {{file("", hollow), file(".old", one)}, 1, Contents{file(".damaged", hollow), file(".old", one)}},
        {{file("", damaged), file(".old", one), file(".damaged", junk)},
         1,
         Contents{file(".damaged2", damaged), file(".old", one), file(".damaged", junk)}},
        {{file("", junk), file(".old", "")},
         lostSave,
         Contents{file(".damaged", junk), file(".old.damaged", "")}},
        {{file("", damaged), file(".old", junk)},
         lostSave,
         Contents{file(".damaged", damaged), file(".old.damaged", junk)}},
        {{file("", junk), file(".old", damaged), file(".backup", junk)},
         lostSave,
         Contents{file(".damaged", junk), file(".old.damaged", damaged), file(".backup.damaged", junk)}},
        {{file(".backup", junk)}, lostSave, Contents{file(".backup.damaged", junk)}},
        {{file(".backup", three), file("", two), file(".old", one)},
         3,
         Contents{file("", three), file(".old", two)}},
        {{file(".backup", three), file("", damaged), file(".old", one)},
         3,
         Contents{file("", three), file(".damaged", damaged), file(".old", one)}},
        {{file(".backup", damaged), file("", two)},
         2,
         Contents{file(".backup.damaged", damaged), file("", two)}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        const auto files = MemoryFiles::holding(test.before);
        EXPECT_EQ(launch(files), test.outcome);
        // Compared before the second launch, which may work on the folder again. A plain truth
        // check keeps the binary contents out of the failure message.
        EXPECT_TRUE(files->contents() == test.changedTo.value_or(test.before));
        // Once told, the player starts anew, and a lost save stays aside.
        EXPECT_EQ(launch(files), test.outcome == lostSave ? newPlayer : test.outcome);
    }
}

TEST_F(SaveSafety, AFileThatCannotBeReadIsSetAsideAndOneThatCannotBeSetAsideStopsTheLoad) {
    const std::string save = saveWith(2);
    const auto files = MemoryFiles::holding({{"Master.dat", save}});
    // Only the read of Master.dat fails, so the file can still be moved. Its bytes must survive
    // under the new name, since a failed read does not prove them bad.
    files->beforeOperation = [](std::string_view operation, const std::string& name) {
        if (operation == "read" && name == "Master.dat") fail("I/O error");
    };
    EXPECT_EQ(launch(files), lostSave);
    EXPECT_EQ(files->contents(), (Contents{{"Master.dat.damaged", save}}));

    // Here .old is good, yet the load must stop. Going on would leave the junk file where the next
    // save goes, without having kept it.
    const Contents junkAndGood{{"Master.dat", "junk"}, {"Master.dat.old", save}};
    const auto stuck = MemoryFiles::holding(junkAndGood);
    const auto readOnly = [](std::string_view operation, const std::string&) {
        if (operation == "move") fail("read-only");
    };
    stuck->beforeOperation = readOnly;
    EXPECT_EQ(launch(stuck), loadFailure);
    EXPECT_EQ(stuck->contents(), junkAndGood);

    // A lost save is only set aside once the player has answered, and that fails.
    const auto lost = MemoryFiles::holding({{"Master.dat", "junk"}});
    lost->beforeOperation = readOnly;
    UserDataSystem registry;
    registry.Load(lost);
    EXPECT_TRUE(registry.loadReport().lost);
    // The files stay in place after the failure, so a later launch can find them and ask again.
    EXPECT_THROW(registry.SetAsideLostSave(), Error);
    EXPECT_EQ(lost->contents(), (Contents{{"Master.dat", "junk"}}));
}

// Fails the folder's nth operation from now, once.
void failOperation(MemoryFiles& files, int n) {
    // The count lives inside the stored function. With n = 2 two operations pass and the third
    // fails; after that the count is negative and the rest pass.
    files.beforeOperation = [n](std::string_view, const std::string&) mutable {
        if (n-- == 0) fail("The disk failed");
    };
}

// Launches the folders that a power cut could leave behind, not the given one, so the caller can
// go on working with its own.
void expectEveryPowerCutLeaves(const MemoryFiles& files, const testing::Matcher<int>& outcome) {
    for (const auto& folder : files.afterPowerCut()) EXPECT_THAT(launch(folder), outcome);
}

TEST_F(SaveSafety, AFailureOrPowerCutAtAnyStepOfASaveLeavesTheOldSaveOrTheNew) {
    // The number beside each folder is the money that a launch would give before anything is
    // saved. The last two begin with a repair during the load.
    const std::pair<Contents, int> starts[] = {
        {{}, newPlayer},
        {{{"Master.dat", saveWith(2)}, {"Master.dat.old", saveWith(1)}}, 2},
        {{{"Master.dat", "junk"}, {"Master.dat.old", saveWith(1)}}, 1},
        {{{"Master.dat.tmp", saveWith(2)}, {"Master.dat.old", saveWith(1)}}, 2},
    };
    for (const auto& [contents, old] : starts) {
        int step = 0;
        // Each round starts from a new folder and lets one operation later fail, until Save gets
        // through without an exception.
        for (bool saved = false; !saved; ++step) {
            SCOPED_TRACE(fmt::format("from {}, step {}", old, step));
            const auto files = MemoryFiles::holding(contents);
            UserDataSystem registry;
            // Load runs before the failure is armed, so step 0 is the first operation of the save
            // and not of the load.
            registry.Load(files);
            setMoney(5);
            failOperation(*files, step);
            saved = guarded("Save", [&] { registry.Save(); });
            // After a successful save only 5 will do. After a failed one the old save may still be
            // in place or the new one may already be, depending on the step.
            expectEveryPowerCutLeaves(*files, AnyOf(saved ? 5 : old, 5));

            files->beforeOperation = nullptr;
            // A failed save must not spoil the next one. The launches above brought up registries
            // of their own, so from here on the test calls only this registry's members and not
            // the static Get.
            registry.WriteToFile(saveWith(7));
            expectEveryPowerCutLeaves(*files, 7);
        }
        // The loop adds one more after the round that succeeds, so 5 means that steps 0 to 3 each
        // made Save fail. This shows that the failures were really met.
        EXPECT_GE(step, 5);
    }
}

TEST_F(SaveSafety, AFailureOrPowerCutAtAnyStepOfARestoreKeepsTheCloudCopy) {
    const Contents contents{{"Master.dat.backup", saveWith(3)}, {"Master.dat", saveWith(2)}};
    for (int step = 0; step < 10; ++step) {
        SCOPED_TRACE(step);
        const auto files = MemoryFiles::holding(contents);
        files->beforeOperation = [left = step](std::string_view, const std::string&) mutable {
            // Unlike failOperation, everything from the chosen step on fails, as it would without
            // power. With step 3, three operations pass and no later one does.
            if (left-- <= 0) fail("The power is off");
        };
        // The result is ignored, because this launch may fail or not depending on the step. What
        // counts is that the next one finds 3.
        launch(files);
        expectEveryPowerCutLeaves(*files, 3);
    }
}

// With the checksum, damage gives the save that was written or the one before it, never a third.
TEST_F(SaveSafety, TruncatedAndFlippedFilesGiveOneOfTheTwoSavesAndNeverBlockALaunch) {
    const std::string save = saveWith(2), previous = saveWith(1);
    // Returns the loaded state as bytes, so a comparison covers every module and not just the
    // money.
    const auto load = [&](const std::string& bytes, const std::string& old) {
        UserDataSystem registry;
        registry.Load(MemoryFiles::holding({{"Master.dat", bytes}, {"Master.dat.old", old}}));
        return *registry.SerializeToByteArray();
    };
    for (std::size_t length = 0; length < save.size(); ++length)
        EXPECT_EQ(load(save.substr(0, length), previous), previous) << length;
    for (std::size_t bit = 0; bit < save.size() * 8; ++bit) {
        std::string flipped = save;
        // Bit 13 lies in byte 1 and gives the mask 1 << 5, which is 32. Some bits carry no
        // content, so the undamaged save is an accepted result too.
        flipped[bit / 8] ^= static_cast<char>(1 << bit % 8);
        EXPECT_THAT(load(flipped, previous), AnyOf(save, previous)) << bit;
    }
    // A fixed seed makes each run try the same 300 pairs, so a reported round can be repeated.
    Random::seed(23);
    for (int round = 0; round < 300; ++round) {
        std::string flipped = save, flippedOld = previous;
        // The index relies on range leaving out its upper bound. The mask runs from 1 to 255 and
        // is never 0, so the byte does change.
        flipped[Random::range(0, static_cast<int>(save.size()))] ^= static_cast<char>(Random::range(1, 256));
        flippedOld[Random::range(0, static_cast<int>(previous.size()))] ^=
            static_cast<char>(Random::range(1, 256));
        // With both files damaged a new player's state is allowed as well, and loading two empty
        // files produces it.
        EXPECT_THAT(load(flipped, flippedOld), AnyOf(save, previous, load("", ""))) << round;
    }
}

TEST_F(SaveSafety, AFileFromBeforeTheChecksumStillLoads) {
    InternalRootDataModel envelope;
    envelope.DeserializeFromBytes(saveWith(4));
    // As the writer did before: the modules and nothing else.
    flatbuffers::FlatBufferBuilder builder;
    // FlatBuffers cannot nest objects under construction. Key and bytes are finished before their
    // table starts, and the list of tables before the root starts.
    std::vector<flatbuffers::Offset<flatbuffers::Table>> modules;
    for (const ModuleDataModel& module : envelope.Modules) {
        const auto key = builder.CreateString(*module.Key);
        const auto bytes = builder.CreateVector(reinterpret_cast<const std::uint8_t*>(module.Bytes.data()),
                                                module.Bytes.size());
        const auto start = builder.StartTable();
        builder.AddOffset(flatbuffers::FieldIndexToOffset(0), key);
        builder.AddOffset(flatbuffers::FieldIndexToOffset(1), bytes);
        modules.emplace_back(builder.EndTable(start));
    }
    const auto list = builder.CreateVector(modules);
    const auto start = builder.StartTable();
    builder.AddOffset(flatbuffers::FieldIndexToOffset(0), list);
    builder.Finish(flatbuffers::Offset<flatbuffers::Table>(builder.EndTable(start)));
    const auto files = MemoryFiles::holding(
        {{"Master.dat", {reinterpret_cast<const char*>(builder.GetBufferPointer()), builder.GetSize()}}});

    UserDataSystem registry;
    registry.Load(files);
    EXPECT_EQ(UserDataSystem::Get<CurrencyDataModel>().Money.ToVexnum(), 4);
    // One save brings such a file into the current form, with a checksum in it.
    registry.Save();
    InternalRootDataModel rewritten;
    rewritten.DeserializeFromBytes(*files->read("Master.dat"));
    EXPECT_NE(rewritten.Checksum, 0u);
}

TEST_F(SaveSafety, AStaleSnapshotIsSkipped) {
    const auto files = std::make_shared<MemoryFiles>();
    SaveWriter writer(files);
    // The order of the snapshots counts, not the order of the writes. The older one reaches the
    // writer last and must still not replace the newer, nor turn it into a .old file.
    const auto older = writer.snapshot("older", "Master.dat");
    writer.write(writer.snapshot("newer", "Master.dat"));
    writer.writeInBackground(older);
    // Without waiting, the comparison could run before the worker has dealt with the older
    // snapshot.
    writer.wait();
    EXPECT_EQ(files->contents(), (Contents{{"Master.dat", "newer"}}));
}

TEST_F(SaveSafety, TheLastBackgroundSaveIsOnDiskAtExit) {
    const auto files = std::make_shared<MemoryFiles>();
    {
        // The inner scope destroys the registry before the folder is checked, so its end has to
        // see the pending save written.
        UserDataSystem registry;
        registry.Load(files);
        for (int money = 1; money <= 20; ++money) {
            setMoney(money);
            // Direct and background saves are mixed so that they can overtake each other. As 20 %
            // 3 is 2, the last one goes to the background.
            money % 3 == 0 ? registry.Save() : registry.saveInBackground();
        }
    }
    expectEveryPowerCutLeaves(*files, 20);
}

} // namespace
} // namespace qv
