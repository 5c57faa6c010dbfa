/*
 * Damages save files between two launches and checks what the next one makes of them: it falls
 * back on the previous save, or tells the player and asks before starting anew. The set-ups lean
 * on the rotation of saves, where a new Master.dat pushes the one before it to Master.dat.old, so
 * two saves in a row fill both files. Whatever could not be loaded has to survive under a name
 * ending in .damaged. LostSave runs in three languages and also checks that the messages fit,
 * FlippedSave changes single bytes at random, and OddSaveFile puts something other than a normal
 * save in its place.
 */
#include "base/files.h"
#include "base/random.h"
#include "engine/host/application.h"
#include "game/battle/stage_progress.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/save/user_data_system.h"
#include "support/options_test.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace qv {
namespace {

// Pet coins stand for progress, as nothing but the test changes them.
class LostSave : public OptionsTest, public testing::WithParamInterface<const char*> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so it can be read here,
    // ahead of the first launch.
    LostSave() { options.device.language = GetParam(); }

    std::string path(std::string_view name) const { return dataDir.path() + "/" + std::string(name); }
    // Gives an optional, so a missing file differs from an empty one and compares unequal to
    // whatever text a test expects.
    std::optional<std::string> file(std::string_view name) const {
        return openDataFolder(dataDir.path())->read(std::string(name));
    }
    void spoil(std::string_view name, const std::string& bytes) const {
        openDataFolder(dataDir.path())->write(std::string(name), bytes);
    }

    // Saves twice so that Master.dat and Master.dat.old both hold the coins. After a single save
    // there might be no previous one to damage.
    void earlierLaunchWith(int petCoins) {
        runEarlierLaunch([&] {
            CurrencySystem::setPetCoin(petCoins);
            Gamemanager::SaveGameNow();
            Gamemanager::SaveGameNow();
        });
    }

    // Every label fits at each of the shapes the game is made for.
    void checkTextAtEveryShape() {
        // Ends on 540 by 960, and the rest of the test goes on at that shape.
        play("resize 540 1260\n check-text\n resize 720 960\n check-text\n resize 540 960\n check-text");
    }

    static const char* lostText() {
        // A string_view compares the letters; comparing the bare pointers would compare addresses.
        const std::string_view language = GetParam();
        return language == "ko" ? "손상되어" : language == "ja" ? "壊れて読み込めません" : "is damaged";
    }
};

TEST_P(LostSave, IsToldKeptAsideAndFollowedByANewGame) {
    earlierLaunchWith(5);
    const std::string junk = "not a save";
    spoil("Master.dat", junk);
    const std::string previous = file("Master.dat.old").value();
    // Keeps the length and nearly all of the content and replaces the last three bytes, so this
    // copy is damaged much less plainly than the junk beside it.
    spoil("Master.dat.old", previous.substr(0, previous.size() - 3) + "abc");
    const std::string damagedOld = file("Master.dat.old").value();

    player().boot();
    player().expect(lostText());
    // Saving is blocked while the question is open, since a save made now would write over the
    // files that the player is being asked about.
    EXPECT_FALSE(Gamemanager::SaveAllowed());
    checkTextAtEveryShape();
    // The question stays until it is answered.
    play("back\n wait 1");
    player().expect(lostText());
    play("tap Yes\n wait 2");
    EXPECT_FALSE(player().shows(lostText()));
    EXPECT_TRUE(Gamemanager::SaveAllowed());
    // The 5 coins are gone, which shows that this is a new game and not the old one loaded after
    // all.
    EXPECT_EQ(CurrencySystem::PetCoin(), 0);

    // Two saves replace both ordinary files, so a damaged file still under its old name would be
    // lost by now.
    Gamemanager::SaveGameNow();
    Gamemanager::SaveGameNow();
    EXPECT_EQ(file("Master.dat.damaged"), junk);
    EXPECT_EQ(file("Master.dat.old.damaged"), damagedOld);
    EXPECT_TRUE(file("Master.dat") && file("Master.dat.old"));
}

TEST_P(LostSave, OffersACloudCopyThatWouldLoad) {
    runEarlierLaunch([&] {
        signIn();
        CurrencySystem::setPetCoin(111);
        play("tap CloudSave\n expect Cloud save complete.\n wait 3");
    });
    spoil("Master.dat", "junk");
    spoil("Master.dat.old", "old junk");

    runEarlierLaunch([&] {
        player().expect(lostText());
        // The stage of the copy in the cloud, shown with the offer so that the player can tell
        // what would come back.
        player().expect("Stage 1-1");
        checkTextAtEveryShape();
        // Accepting takes two answers and ends the game. The copy is loaded by the next launch,
        // which the boot below stands for.
        play("tap Yes\n wait 2\n tap Yes\n expect-quit");
    });
    boot();
    EXPECT_EQ(CurrencySystem::PetCoin(), 111);
    EXPECT_FALSE(player().shows(lostText()));
    // No save rotates over a damaged file.
    Gamemanager::SaveGameNow();
    Gamemanager::SaveGameNow();
    EXPECT_EQ(file("Master.dat.damaged"), "junk");
    EXPECT_EQ(file("Master.dat.old.damaged"), "old junk");
}

TEST_P(LostSave, ALaunchThatEndsBeforeTheAnswerAsksAgain) {
    earlierLaunchWith(5);
    spoil("Master.dat", "junk");
    spoil("Master.dat.old", "old junk");
    // This launch ends with the question still open, which must count neither as a yes nor as a
    // reason to touch the files.
    runEarlierLaunch([&] { player().expect(lostText()); });
    EXPECT_EQ(file("Master.dat"), "junk");

    player().boot();
    player().expect(lostText());
    play("tap Yes\n wait 2");
    Gamemanager::SaveGameNow();
    Gamemanager::SaveGameNow();
    EXPECT_EQ(file("Master.dat.damaged"), "junk");
    EXPECT_EQ(file("Master.dat.old.damaged"), "old junk");
}

TEST_P(LostSave, ADamagedDownloadIsToldAndTheSaveOnTheDeviceGoesOn) {
    earlierLaunchWith(7);
    // Stands for a download that waits to be loaded at the next launch. The save on the device
    // stays sound.
    spoil("Master.dat.backup", "damaged on the way");
    boot();
    const std::string_view language = GetParam();
    player().expect(language == "ko"   ? "클라우드 백업이 손상되어"
                    : language == "ja" ? "クラウド保存が壊れていた"
                                       : "turned out to be damaged");
    checkTextAtEveryShape();
    // The coins on the device are kept, so the bad download costs the player nothing but the
    // message.
    EXPECT_EQ(CurrencySystem::PetCoin(), 7);
    EXPECT_EQ(file("Master.dat.backup.damaged"), "damaged on the way");
}

TEST_P(LostSave, AFailingSaveIsToldOnceUntilOneSucceeds) {
    boot();
    Gamemanager::SaveGameNow();
    const std::string lastGood = file("Master.dat").value();
    // A directory with something in it, placed where the game writes its new save before moving it
    // over Master.dat. It can neither be opened as a file nor be replaced by one.
    const std::string blocker = path("Master.dat.tmp") + "/in-the-way";
    const char* told = GetParam() == std::string_view("ko")   ? "저장할 수 없어요"
                       : GetParam() == std::string_view("ja") ? "セーブできません"
                                                              : "cannot be saved";

    std::filesystem::create_directories(blocker);
    CurrencySystem::setPetCoin(9);
    // Long enough for the game to save by itself, as the test makes no save of its own here.
    play("wait 12");
    player().expect(told);
    checkTextAtEveryShape();
    // Further saves fail during this wait, but the player was told already and must not be told
    // again. The last good file stays as it was.
    play("tap Yes\n wait 25");
    EXPECT_FALSE(player().shows(told));
    EXPECT_EQ(file("Master.dat"), lastGood);

    std::filesystem::remove_all(path("Master.dat.tmp"));
    play("wait 11");
    EXPECT_NE(file("Master.dat"), lastGood);
    std::filesystem::create_directories(blocker);
    // A save has succeeded in between, so the next failure is news again and has to be told.
    play("wait 12");
    player().expect(told);
    std::filesystem::remove_all(path("Master.dat.tmp"));
}

INSTANTIATE_TEST_SUITE_P(, LostSave, testing::Values("en", "ko", "ja"));

// One byte of the save, of the previous save or of both is replaced at random. The game then goes on from
// the save, or from the one before it, or tells the player.
class FlippedSave : public GameTest, public testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void flipAByteOf(const std::string& name) {
        const auto folder = openDataFolder(dataDir.path());
        std::string bytes = folder->read(name).value();
        // An exclusive or with 1 to 255 is sure to change the byte, while a random new byte could
        // equal the old one: 0x41 with 0x01 becomes 0x40.
        bytes[Random::range(0, static_cast<int>(bytes.size()))] ^= static_cast<char>(Random::range(1, 256));
        folder->write(name, bytes);
    }
};

TEST_P(FlippedSave, LosesAtMostTheLastSaveUnlessThePlayerIsTold) {
    // 0 damages the save, 1 the previous save and 2 both.
    const auto [seed, which] = GetParam();
    runEarlierLaunch([this] {
        play("stage 3 2\n wait 1");
        CurrencySystem::setPetCoin(1);
        Gamemanager::SaveGameNow();
        CurrencySystem::setPetCoin(2);
        Gamemanager::SaveGameNow();
        // Without this, a save made as the launch ends would push the one with 2 coins into the
        // previous file, and the one with 1 coin would be gone.
        Gamemanager::DisallowSave();
    });
    // Seeded after the earlier launch, so that the damage follows from the seed alone and a
    // failing case can be repeated.
    Random::seed(seed);
    if (which != 1) flipAByteOf("Master.dat");
    if (which != 0) flipAByteOf("Master.dat.old");

    player().boot();
    const bool told = player().shows("Your saved game is damaged");
    if (told) play("tap Yes\n wait 1");
    // 2 coins come from the last save and 1 from the one before it. A single coin is accepted only
    // where the last save was touched; with which at 1 that save is intact and has to load.
    EXPECT_TRUE(told || CurrencySystem::PetCoin() == 2 || (which != 1 && CurrencySystem::PetCoin() == 1))
        << CurrencySystem::PetCoin();
    // Only damage to both copies can leave none.
    EXPECT_EQ(StageProgress::Stage_Now(), told ? 0 : 2);
    EXPECT_TRUE(!told || which == 2);
    play("lobby\n wait 12");
    EXPECT_TRUE(Gamemanager::SaveAllowed());
}

// Five seeds for each of the three choices of file, fifteen cases in all.
INSTANTIATE_TEST_SUITE_P(, FlippedSave, testing::Combine(testing::Range(1, 6), testing::Range(0, 3)));

// A save that is a pipe, an endless device or far too large neither hangs the launch nor takes its memory.
class OddSaveFile : public GameTest, public testing::WithParamInterface<int> {};

TEST_P(OddSaveFile, IsSetAsideAndThePreviousSaveLoads) {
    runEarlierLaunch([] {
        // Both files hold 3 coins, so the count is right although the newer file is about to be
        // replaced.
        CurrencySystem::setPetCoin(3);
        Gamemanager::SaveGameNow();
        Gamemanager::SaveGameNow();
    });
    const std::string save = dataDir.path() + "/Master.dat";
    // The name has to be free, as neither a pipe nor a link can be made over an existing file.
    std::filesystem::remove(save);
    switch (GetParam()) {
    // Opening a pipe to read normally waits for a writer, and there is none.
    case 0: ASSERT_EQ(mkfifo(save.c_str(), 0600), 0); break;
    // Reading through this link never comes to an end.
    case 1: std::filesystem::create_symlink("/dev/zero", save); break;
    // Grows an empty file to 1 GiB without writing its bytes, so the test stays quick while a full
    // read would be costly.
    default: std::ofstream(save).close(); std::filesystem::resize_file(save, std::size_t{1} << 30);
    }
    boot();
    EXPECT_EQ(CurrencySystem::PetCoin(), 3);
    EXPECT_FALSE(player().shows("Your saved game is damaged"));
    // Looks at the link itself. Following it would find the device, which exists whether or not
    // the link was moved.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(save + ".damaged")));
    std::filesystem::remove(save + ".damaged");
}

// The value 2 takes the default branch, the oversized file.
INSTANTIATE_TEST_SUITE_P(, OddSaveFile, testing::Range(0, 3));

} // namespace
} // namespace qv
