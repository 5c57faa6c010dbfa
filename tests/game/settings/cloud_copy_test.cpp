/*
 * Plays the cloud buttons of the options screen through whole launches and checks that neither the
 * player's save nor the copy in the account is lost on the way. Saving writes a document at
 * DocPath; loading writes Master.dat.backup, which the next launch takes as its save. Pet coins
 * tell the two apart, usually 111 in the cloud and 222 in the running game. The faults object
 * decides how the next call to the document store ends.
 */
#include "engine/host/application.h"
#include "engine/ui/text.h"
#include "game/boot/gamemanager.h"
#include "game/economy/currency_system.h"
#include "game/online/ks_firebase_data_prop.h"
#include "game/online/ks_platform_login_prop.h"
#include "game/save/internal_root_data_model.h"
#include "game/save/progression_data_model.h"
#include "game/save/user_data_system.h"
#include "services/crypto.h"
#include "services/data_folder.h"
#include "services/document_store.h"
#include "support/options_test.h"

#include <filesystem>

namespace qv {
namespace {

// Pet coins stand for progress: nothing but the test changes them, and only a collected save holds them.
class CloudCopy : public OptionsTest {
protected:
    // Only for an account that has no copy yet. With one in place the question would come first
    // and the expected message would not appear.
    void saveToCloudWith(int petCoins) {
        signIn();
        CurrencySystem::setPetCoin(petCoins);
        play("tap CloudSave\n expect Cloud save complete.\n wait 3");
    }

    void bootWithCopy() {
        boot();
        saveToCloudWith(111);
        CurrencySystem::setPetCoin(222);
    }

    // Needs a copy in the account, and returns with the question still open for the caller to
    // answer.
    void askTo(std::string_view button) {
        player().tap(button);
        play("expect In your account");
    }

    // Besides the message, both buttons must be usable again, so that no waiting screen or
    // question is left over, and the game must have neither quit nor downloaded anything.
    void expectRefusal(std::string_view toast) {
        player().expect(toast);
        play("wait 3");
        EXPECT_TRUE(player().canReach("CloudSave") && player().canReach("CloudLoad"));
        EXPECT_FALSE(Application::quitRequested());
        EXPECT_FALSE(downloaded());
    }

    std::string storedCopy() {
        std::string copy;
        // The callback writes to a local variable, so it has to run during the wait below, before
        // the function returns. The document must exist and hold raw bytes.
        services().documents->read(KsFirebaseDataProp::DocPath(), [&](DocumentStore::Snapshot snapshot) {
            copy = snapshot.document.value().find<Document::Bytes>("binary")->data;
        });
        play("wait 1");
        return copy;
    }

    // Takes the document by value, so the date added here does not reach the caller's own.
    void store(Document document) {
        document.fields["saveDate"] = DateTime::of(2025, 3, 4, 5, 6).ticks;
        services().documents->write(KsFirebaseDataProp::DocPath(), document,
                                    [](bool written) { EXPECT_TRUE(written); });
        play("wait 1");
    }

    static std::optional<std::string> downloaded() { return services().files->read("Master.dat.backup"); }
    // A folder in the way makes the write of that file fail.
    void obstruct(std::string_view name) {
        // The inner folder keeps the outer one from being empty, so it cannot simply be replaced
        // by a file or removed. That is why clear deletes the whole tree.
        std::filesystem::create_directories(services().files->pathOf(name) + "/full");
    }
    void clear(std::string_view name) { std::filesystem::remove_all(services().files->pathOf(name)); }

    // Needs three launches: one to make the copy and play on, one to load it, and one to find it
    // in use. The second still starts with 222, which shows that the local save was there to be
    // replaced.
    void expectRoundTrip(Platform platform, std::string_view closeMessage) {
        options.device.platform = platform;
        runEarlierLaunch([&] {
            saveToCloudWith(111);
            CurrencySystem::setPetCoin(222);
        });
        runEarlierLaunch([&] {
            EXPECT_EQ(CurrencySystem::PetCoin(), 222);
            openOptions();
            askTo("CloudLoad");
            play("tap Confirm\n expect Your copy is loaded\n wait 1");
            // The loaded copy takes effect at the next start, so the game has to end, but not
            // before the player has closed the message.
            EXPECT_FALSE(Application::quitRequested());
            play(closeMessage);
            play("expect-quit");
        });
        boot();
        EXPECT_EQ(CurrencySystem::PetCoin(), 111);
        // The launch that used the download has also moved it away, or each later start would go
        // back to it.
        EXPECT_FALSE(downloaded());
    }
};

TEST_F(CloudCopy, BringsTheEarlierSaveBackOnAndroid) {
    expectRoundTrip(Platform::Android, "back");
}

TEST_F(CloudCopy, BringsTheEarlierSaveBackOnIos) {
    expectRoundTrip(Platform::Ios, "tap Yes");
}

TEST_F(CloudCopy, BringsTheEarlierSaveBackOnADesktop) {
    expectRoundTrip(Platform::Other, "back");
}

TEST_F(CloudCopy, IsOverwrittenOnlyAfterAYes) {
    boot();
    // The question must describe the copy by its own stage, and 123 is shown there as 13-4.
    UserDataSystem::Get<ProgressionDataModel>().StageValueMax = 123;
    saveToCloudWith(111);
    const std::string first = storedCopy();
    CurrencySystem::setPetCoin(222);

    askTo("CloudSave");
    play("expect Stage 13-4\n expect 2026-01-05 09:00\n tap Cancel\n expect-no In your account");
    // The second refusal uses the back key, which closes the options too, so they are opened again
    // before looking for the question.
    askTo("CloudLoad");
    play("back");
    openOptions();
    play("expect-no In your account");
    EXPECT_EQ(storedCopy(), first);
    EXPECT_FALSE(downloaded());

    askTo("CloudSave");
    play("tap Confirm\n expect Cloud save complete.");
    EXPECT_NE(storedCopy(), first);
}

TEST_F(CloudCopy, FailedAndCancelledCallsLoseNothing) {
    bootWithCopy();
    const std::string copy = storedCopy();
    for (const Fault fault : {Fault::Fail, Fault::Cancel}) {
        for (const char* button : {"CloudSave", "CloudLoad"}) {
            // Both buttons begin by reading the account, so the same fault stops either of them
            // before a question appears.
            faults().next("documents.read", fault);
            player().tap(button);
            expectRefusal("Cloud connection failed.");
        }
        askTo("CloudSave");
        faults().next("documents.write", fault);
        play("tap Confirm");
        expectRefusal("Cloud save failed.");

        askTo("CloudLoad");
        // Set only now, because the question needed a read of its own. Confirm reads the document
        // again, and that is the call to fail.
        faults().next("documents.read", fault);
        play("tap Confirm");
        expectRefusal("Cloud load failed.");
    }
    EXPECT_EQ(storedCopy(), copy);
    EXPECT_EQ(CurrencySystem::PetCoin(), 222);
}

TEST_F(CloudCopy, ASecondAnswerIsIgnoredAndAStalledCallCanBeLeft) {
    boot();
    signIn();
    // The account is still empty, so the answer to this read leads straight to the upload. A
    // second answer must not start another one.
    faults().next("documents.read", Fault::AnswerTwice);
    play("tap CloudSave\n expect Cloud save complete.\n wait 3");
    EXPECT_EQ(faults().callCount("documents.write"), 1);

    // A call that never ends keeps the buttons covered. Going back gives it up, and the next
    // attempt must work as usual.
    faults().next("documents.read", Fault::Stall);
    play("tap CloudLoad\n wait 2\n expect Connecting");
    EXPECT_FALSE(player().canReach("CloudSave"));
    play("back");
    openOptions();
    askTo("CloudLoad");
}

TEST_F(CloudCopy, NothingGoesUpUnlessTheSaveWasJustWritten) {
    bootWithCopy();
    Gamemanager::DisallowSave();
    SettingSystem::ForceCloudSave();
    expectRefusal("Cloud save failed.");

    Gamemanager::AllowSave();
    // The save is written to this name first, so the obstacle makes the local write fail and
    // nothing may be uploaded.
    obstruct("Master.dat.tmp");
    SettingSystem::ForceCloudSave();
    clear("Master.dat.tmp");
    player().expect("Cloud save failed.");
    // The save itself failed, and the player hears of that too.
    play("expect Your progress cannot be saved\n tap Yes");
    expectRefusal("Cloud save failed.");
    EXPECT_EQ(takeErrors().size(), 1u);
    // The one write is that of bootWithCopy; neither failed attempt may add another.
    EXPECT_EQ(faults().callCount("documents.write"), 1);
}

TEST_F(CloudCopy, ADownloadThatCannotBeUsedIsAFailure) {
    bootWithCopy();
    const std::string good = storedCopy();
    InternalRootDataModel noModules, damagedModule;
    damagedModule.DeserializeFromBytes(good);
    // The envelope gets a new checksum when it is written, so only the last module is bad. The
    // flipped copy below keeps its old checksum instead.
    damagedModule.Modules.back().Bytes = "damaged";
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x20;

    // Such a copy is never offered.
    for (const std::string& text :
         {std::string(), std::string("not base64!"), toBase64(good.substr(0, good.size() / 2)),
          toBase64(noModules.SerializeToBytes()), toBase64(damagedModule.SerializeToBytes()),
          toBase64(flipped)}) {
        store({{{"binary_str", text}}});
        player().tap("CloudLoad");
        expectRefusal("Your cloud copy is damaged and cannot be loaded.");
    }

    // An older client's document: raw bytes only, and no stage.
    store({{{"binary", Document::Bytes{good}}}});
    // The download also goes through a temporary file. When that fails, no half-written
    // Master.dat.backup may remain, as a launch would prefer it to the player's save.
    obstruct("Master.dat.backup.tmp");
    askTo("CloudLoad");
    play("tap Confirm");
    expectRefusal("Cloud load failed.");
    clear("Master.dat.backup.tmp");
    askTo("CloudLoad");
    EXPECT_EQ(player().visible("LoadQuestion").find("Stage")->require<Text>().value(), "-");
    play("tap Confirm\n expect Your copy is loaded");
    // The file holds exactly the bytes from the account, not a newly written version of them.
    EXPECT_EQ(downloaded(), good);
}

TEST_F(CloudCopy, BelongsToOneAccount) {
    bootWithCopy();
    // Remembered before the login, since DocPath depends on who is signed in.
    const std::string firstPath = KsFirebaseDataProp::DocPath();
    SettingSystem::GoogleLogin_Click();
    play("tap Choice1\n tap CloudLoad\n expect No saved data found in your account.");

    // Empty until the callback has run, so a read that never answers is not mistaken for one that
    // was turned down.
    std::optional<bool> answered;
    services().documents->read(firstPath,
                               [&](DocumentStore::Snapshot snapshot) { answered = snapshot.answered; });
    play("wait 1");
    EXPECT_EQ(answered, false);
}

} // namespace
} // namespace qv
