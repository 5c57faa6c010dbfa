/*
 * Boots the game against local services and checks what each stage waits for, when saving becomes
 * allowed, and how saves, clock, language and country come through. A test sets options, faults or
 * an earlier launch first, then either calls boot() or launches and stops at a named stage. Saving
 * stays blocked until the boot is done, and several tests read the save file to prove it. Tests
 * that use a real local server spin on frames of no length, while the others wait on game time.
 */
#include "engine/assets/assets.h"
#include "engine/host/application.h"
#include "engine/host/window.h"
#include "engine/scene/scene.h"
#include "game/battle/boulder_manager.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/boot/kestrova_native.h"
#include "game/boot/project_utility.h"
#include "game/boot/service_config.h"
#include "game/boot/time_system.h"
#include "game/boot/vibration_helper.h"
#include "game/economy/currency_system.h"
#include "game/online/firebase_manager.h"
#include "game/progress/tutorial_system.h"
#include "game/save/currency_data_model.h"
#include "game/save/progression_data_model.h"
#include "game/save/shop_data_model.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/shop/shop_system.h"
#include "game/tables/language.h"
#include "game/tables/localize.h"
#include "services/data_folder.h"
#include "services/http.h"
#include "services/local/local_device.h"
#include "services/service_faults.h"
#include "services/stored_settings.h"
#include "support/game_test.h"
#include "support/loopback_server.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using ProjectEnums::Language;
using testing::ElementsAre;
using testing::HasSubstr;

// Adds access to the save file and the outside services. Tests change options before their first
// call to player() or outside().
class BootTest : public GameTest {
protected:
    Services& outside() {
        player();
        return services();
    }

    std::optional<std::string> saveFile() { return outside().files->read("Master.dat"); }
    static SystemDataModel& system() { return UserDataSystem::Get<SystemDataModel>(); }

    // Frames that take no game time, so that no time-out can race a real request.
    void spinUntil(const std::function<bool()>& done) {
        while (!done()) player().game().frame(0);
    }
};

TEST_F(BootTest, ANewPlayerReachesTheLobbyWithoutWaitingForTheNetwork) {
    std::string stageOfCompletion;
    // The listener runs inside the completion signal, when the stage is still "Systems" and saving
    // is not yet allowed: the save asked for here must leave no file.
    const Subscription listening = GameRoot::OnBootComplete.subscribe([&] {
        stageOfCompletion = GameRoot::BootStage();
        Gamemanager::SaveGameNow();
        EXPECT_EQ(saveFile(), std::nullopt);
    });
    player().launch();
    ASSERT_TRUE(player().waitUntil([] { return GameRoot::BootFinished(); }, 0.5));

    EXPECT_EQ(stageOfCompletion, "Systems");
    EXPECT_EQ(GameRoot::BootStage(), "LobbyUI");
    EXPECT_TRUE(Gamemanager::SaveAllowed() && FirebaseManager::IsReady);
    EXPECT_FALSE(GameRoot::Instance().IsBootCovered());
    EXPECT_EQ(Scene::lastingRoot().allInChildren<GameRoot>().size(), 1u);
}

TEST_F(BootTest, TheGameSceneBootsWithoutTheBootScene) {
    player();
    Scene::load("InGameScene");
    // The reference is taken before the boot ends and must still hold afterwards, which it would
    // not if booting had replaced the scene's manager.
    const Ref<Gamemanager> manager = Gamemanager::instance;
    EXPECT_TRUE(player().waitUntil([] { return GameRoot::BootFinished(); }));
    EXPECT_TRUE(manager);
}

// The address is set here, since the game ships with none.
void useTimeServer(const std::string& url) {
    ServiceConfig::get();
    ServiceConfig::Instance()->timeUrl = url;
}

TEST_F(BootTest, ServicesThatHangHoldTheirStageOnlyUntilItsLimitAndTheCoverShowsMeanwhile) {
    // Both requests get no answer, so the boot can go on only through its own time limits.
    outside().faults->next("http.send", Fault::Stall);
    outside().faults->next("backend.check", Fault::Stall);
    useTimeServer("http://127.0.0.1:9/");
    player().launch();
    player().frame();
    EXPECT_TRUE(player().shows("Loading"));
    // At 9.9 s the first stage is still waiting; 8 s later the boot has moved on and is held at
    // "Plugins". Each wait has its own limit.
    player().wait(9.9);
    EXPECT_EQ(GameRoot::BootStage(), "BootCover");
    player().wait(8);
    EXPECT_EQ(GameRoot::BootStage(), "Plugins");

    // Going to the background normally saves, but during the boot it must not write a file.
    player().away(1);
    EXPECT_EQ(saveFile(), std::nullopt);
    EXPECT_TRUE(player().waitUntil([] { return GameRoot::BootFinished(); }, 0.5));
    EXPECT_FALSE(FirebaseManager::IsReady);
}

TEST_F(BootTest, ATimeRequestThatThrowsLeavesTheDeviceClock) {
    struct BrokenHttp : Http {
        // Throws from the call itself instead of answering with an error, so the caller has to
        // catch it. The boot goes on, and the error is logged once.
        void send(HttpRequest, OnResponse) override { fail("broken"); }
    };
    outside().http = std::make_shared<BrokenHttp>();
    useTimeServer("http://127.0.0.1:9/");
    player().launch();
    EXPECT_TRUE(player().waitUntil([] { return GameRoot::BootFinished(); }));
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("broken")));
    EXPECT_EQ(TimeSystem::GetCurTime(), Time::localNow());
}

TEST_F(BootTest, AContentErrorIsShownAtOnceWithItsFileAndLine) {
    // The shipped pets, with a row whose money is no number.
    struct Spoiled : AssetSource {
        std::unique_ptr<AssetSource> shipped = folderAssetSource(programFolder() + "assets");
        std::optional<std::string> read(std::string_view file) const override {
            auto bytes = shipped->read(file);
            if (bytes && file.ends_with("PetInfo.csv")) *bytes += "10,Pet_10,lots,5\n";
            return bytes;
        }
    };
    player();
    Assets::mount(std::make_unique<Spoiled>());
    player().launch();
    player().wait(1);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("[GAMEROOT] boot failed at ReadonlySystems: ")));
    EXPECT_TRUE(player().shows("Content error"));
    EXPECT_TRUE(player().shows("PetInfo.csv:12"));
    // The watch for a stuck boot logs its own error after 30 s, but must not replace the more
    // exact message on the screen.
    player().wait(30);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("30 s")));
    EXPECT_TRUE(player().shows("Content error"));
    EXPECT_FALSE(player().shows("Network error"));
}

TEST_F(BootTest, TheSameStateComesBackInANewProcess) {
    // Has 23 digits, more than a double can hold, so a save that went through a double would lose
    // the last ones.
    const Vexnum ruby = Vexnum::Parse("1.2345678901234567890123e40");
    runEarlierLaunch([&] {
        CurrencySystem::setRuby(ruby);
        CurrencySystem::setDia(123456);
        CurrencySystem::setPetCoin(77);
        GameRoot::Instance().tutorialSystem().SetCleared();
        GameRoot::setCurrentLanguage(Language::ja);
        UserDataSystem::Get<ShopDataModel>().BuyInAppIds.emplace_back(ShopDataModel::AutoUpgradeProductId);
        player().wait(3);
    });
    boot();

    EXPECT_EQ(CurrencySystem::Ruby().digits(), ruby.digits());
    EXPECT_EQ(CurrencySystem::Ruby(), ruby);
    EXPECT_EQ(CurrencySystem::Dia(), 123456);
    EXPECT_EQ(CurrencySystem::PetCoin(), 77);
    EXPECT_GE(Gamemanager::TotalPlayTime(), 3);
    EXPECT_TRUE(GameRoot::Instance().tutorialSystem().IsCleared());
    EXPECT_EQ(localize("str_time_day"), "日");
    EXPECT_TRUE(ShopSystem::Is_AutoUpgrade_Pack());
    EXPECT_FALSE(ShopSystem::Is_Remove_AD_All());
}

TEST_F(BootTest, ADamagedSaveIsToldAndKeptAside) {
    runEarlierLaunch([] {
        Gamemanager::SaveGameNow();
        // Stops the game's own saves, so that none writes over the damaged file. The direct calls
        // to Save() below still write.
        Gamemanager::DisallowSave();
        UserDataSystem::Get<CurrencyDataModel>().Money.Digits = "12x";
        Gamemanager::UserData().Save();
        // The second save moves the first damaged one into the backup. With a good backup left,
        // the game would have something to fall back on.
        Gamemanager::UserData().Save();
    });
    const auto damaged = saveFile();
    boot();
    EXPECT_TRUE(player().shows("Your saved game is damaged"));
    EXPECT_EQ(GameRoot::BootStage(), "SaveLost");
    EXPECT_FALSE(outside().files->read("crash_log.txt"));
    // Waiting 40 s, longer than the 30 s limit for a stuck boot, must log nothing, since the game
    // is waiting for the player's answer.
    play("wait 40\n tap Yes\n wait 1");
    EXPECT_TRUE(takeErrors().empty());
    EXPECT_EQ(GameRoot::BootStage(), "LobbyUI");
    EXPECT_EQ(outside().files->read("Master.dat.damaged"), damaged);
    EXPECT_TRUE(outside().files->read("Master.dat.old.damaged"));
}

TEST_F(BootTest, AFailureLateInTheDistributionIsReportedToo) {
    playEarlierLaunch("wait 1");
    const auto stored = saveFile();
    player().launch();
    // By this stage the save has been read, so the fault set up next hits the restoring of the
    // round and not the reading of the file.
    ASSERT_TRUE(player().waitUntil([] { return GameRoot::BootStage() == "MainPage"; }));
    // A round engine without its parts cannot start the restored round.
    Boulder_manager::instance = &Scene::root().addChild("Broken", false).add<Boulder_manager>();

    // The file itself is good here, so the player is told that it cannot be read now, and the game
    // quits without touching it.
    play("expect Your saved game cannot be read right now\n wait 12\n tap Yes\n expect-quit");
    EXPECT_THAT(takeErrors(), testing::Contains(HasSubstr("[Gamemanager] Load failed: ")));
    EXPECT_FALSE(Gamemanager::SaveAllowed());
    EXPECT_EQ(saveFile(), stored);
}

TEST_F(BootTest, WhatWaitsForTheSaveIsReleasedOnlyOnceSavingIsAllowed) {
    playEarlierLaunch("wait 1");
    options.now = options.now.addHours(1);
    // The first ad request is made within the release, so it shows where the gate stood.
    std::optional<bool> allowedAtRelease;
    LogSink fixtureSink;
    // The new sink passes messages on to the one it replaces, which is known only once setLogSink
    // returns; hence the variable declared before and captured by reference. The old sink is put
    // back below, because this one refers to locals of the test.
    fixtureSink = setLogSink([&](LogLevel level, std::string_view message) {
        if (!allowedAtRelease && message.starts_with("[AdLoadScheduler] Request added"))
            allowedAtRelease = Gamemanager::SaveAllowed();
        fixtureSink(level, message);
    });
    boot();
    setLogSink(fixtureSink);
    EXPECT_EQ(allowedAtRelease, true);
}

TEST_F(BootTest, TimeAwayThatCannotBePaidStillEndsInAGameThatSaves) {
    playEarlierLaunch("guns 0\n wait 1");
    options.now = options.now.addHours(1);
    player().launch();
    ASSERT_TRUE(player().waitUntil([] { return GameRoot::BootStage() == "OfflineWait"; }));
    bool armed = false;
    // Armed only after subscribing, so a call made during the subscription itself cannot throw.
    // The exchange disarms it, so that exactly one change of money fails.
    const Subscription breaking = CurrencySystem::MoneyRx.subscribe([&](const auto&) {
        if (std::exchange(armed, false)) fail("broken");
    });
    armed = true;

    EXPECT_TRUE(player().waitUntil([] { return GameRoot::BootFinished(); }, 1));
    EXPECT_THAT(takeErrors(), ElementsAre("[Offline] the time away could not be paid: broken"));
    EXPECT_TRUE(Gamemanager::SaveAllowed());
}

TEST_F(BootTest, TheTickComesOnceForEachSecondOfRealTime) {
    boot();
    // The buff loses one for each tick, which makes it a counter of ticks.
    float& buffTime = UserDataSystem::Get<ProgressionDataModel>().MoneyBuffTime;
    const auto ticksIn = [&](int frames, double frameSeconds) {
        buffTime = 900;
        for (int i = 0; i < frames; ++i) player().game().frame(frameSeconds);
        return 900 - buffTime;
    };
    // 100 frames of 0.24 s are 24 s. The part of a second left over after a tick has to carry on:
    // dropping it would make each tick take five frames, 1.2 s, and give 20.
    EXPECT_EQ(ticksIn(100, 0.24), 24);
    EXPECT_EQ(ticksIn(54000, 1.0 / 60), 900);
    Application::setFocused(false);
    EXPECT_EQ(ticksIn(100, 0.24), 0);
}

TEST_F(BootTest, TheAutosaveRunsOnGameTime) {
    boot();
    system().LastSaveTime = {};
    // Set again on each tick, so that nothing in the game can start time again in between.
    const Subscription frozen = player().ticked.subscribe([] { Time::setScale(0); });
    player().wait(15);
    EXPECT_TRUE(system().LastSaveTime.isNever());

    // The frozen subscription is still alive, so this relies on running after it: the scale goes
    // to 0 and then to 1.
    const Subscription thawed = player().ticked.subscribe([] { Time::setScale(1); });
    player().wait(10);
    EXPECT_TRUE(saveFile());
    // 15 s frozen and 10 s running make 25 s, so play time counts the frozen seconds too, though
    // the autosave does not.
    EXPECT_GT(system().TotalPlayTime, 20);
}

TEST_F(BootTest, PausingSavesAndTimeAwayIsNotPlayTime) {
    boot();
    CurrencySystem::setPetCoin(5);
    const auto before = saveFile();
    const float played = Gamemanager::TotalPlayTime_Current();
    player().game().setInBackground(true);
    // The pause save is written on another thread, so the file may be read only after it has
    // finished.
    Gamemanager::UserData().waitForBackgroundSaves();
    EXPECT_NE(saveFile(), before);

    player().clock().advance(20);
    player().game().setInBackground(false);
    EXPECT_FLOAT_EQ(Gamemanager::TotalPlayTime_Current(), played);
}

TEST_F(BootTest, APauseSaveNeverLandsOverANewerSave) {
    boot();
    // The order of the two writes is up to the threads, hence the repeats.
    for (int round = 0; round < 30; ++round) {
        player().game().setInBackground(true);
        CurrencySystem::setPetCoin(CurrencySystem::PetCoin() + 1);
        // Saves newer coins while the pause save may still be writing. If the older write landed
        // last, the file would hold the earlier count and differ from the current state.
        Gamemanager::SaveGameNow();
        Gamemanager::UserData().waitForBackgroundSaves();
        ASSERT_TRUE(saveFile() == Gamemanager::UserData().SerializeToByteArray()) << round;
        player().game().setInBackground(false);
    }
}

TEST_F(BootTest, TheClockFollowsTheServerAndNotTheDevice) {
    boot();
    LoopbackServer server;
    ServiceConfig::Instance()->timeUrl = server.url();
    // Coming back from the background asks the server for the time. The clock moves on by a second
    // meanwhile, so that even falling back to the device's time changes TimeUTC; without that the
    // loop could spin for ever.
    const auto synchronise = [&](int status, const char* header) {
        server.reply(status, header);
        const DateTime before = TimeSystem::TimeUTC();
        player().game().setInBackground(true);
        player().clock().advance(1);
        player().game().setInBackground(false);
        spinUntil([&] { return TimeSystem::TimeUTC() != before; });
    };

    // The game clock keeps milliseconds.
    const auto onTheDevicesTime = [] {
        return std::abs((TimeSystem::GetCurTime() - Time::localNow()).totalSeconds()) < 0.002;
    };
    synchronise(200, "Date: yesterday");
    EXPECT_TRUE(onTheDevicesTime());
    // A good date in a failed answer must not be used either.
    synchronise(503, "Date: Sun, 20 Dec 2026 14:03:07 GMT");
    EXPECT_TRUE(onTheDevicesTime());

    synchronise(200, "Date: Sun, 20 Dec 2026 14:03:07 GMT");
    // The device's clock goes back a day, yet the time shown is the server's 14:03:07 plus the 3 s
    // that really passed.
    player().clock().shiftWallClock(-86400);
    player().clock().advance(3);
    EXPECT_EQ(TimeSystem::GetCurTime(), DateTime::of(2026, 12, 20, 14, 3, 10));
    // The device, months behind, cannot take the clock back to its own time.
    synchronise(503, "");
    EXPECT_GT(TimeSystem::GetCurTime(), DateTime::of(2026, 12, 20, 14, 3, 10));
}

TEST_F(BootTest, TheCountryComesFromTheLookUpElseFromTheDevice) {
    options.device.language = "ja_JP.UTF-8";
    boot();
    EXPECT_EQ(system().Language, "ja");
    EXPECT_EQ(ProjectUtility::GetDeviceCountryCode(), "JP");

    LoopbackServer server;
    server.reply(200, "Content-Type: application/json", R"({"city": "Busan", "country": "KR"})");
    ServiceConfig::Instance()->geolocationUrl = server.url();
    const StepHandle fetching = GameRoot::Instance().start(ProjectUtility::FetchCountryCodeByIP());
    // The request goes to a real local server, so frames without length keep the game's time-outs
    // from ending it early.
    spinUntil([&] { return !fetching.running(); });
    EXPECT_EQ(ProjectUtility::GetDeviceCountryCode(), "KR");
}

TEST_F(BootTest, TheLegacyLanguageSettingMovesIntoTheSave) {
    options.device.language = "fr";
    outside().settings->setInt("Halvorn_Language", 1);
    // The old setting has no effect before the boot. The boot then moves it into the save, where
    // it wins over the device's language, and deletes it.
    EXPECT_EQ(LocalizeLanguage::Current(), Language::en);
    boot();
    EXPECT_EQ(LocalizeLanguage::Current(), Language::ko);
    EXPECT_EQ(system().Language, "ko");
    EXPECT_FALSE(outside().settings->has("Halvorn_Language"));

    // French ends up stored as English, the same language a French device got above.
    GameRoot::setCurrentLanguage(Language::fr);
    EXPECT_EQ(system().Language, "en");
}

TEST_F(BootTest, AnOldAndroidVibratesWithoutAnAmplitude) {
    options.device.platform = Platform::Android;
    // Android takes a vibration amplitude from API level 26 on, so level 25 must be sent the
    // duration alone.
    options.device.apiLevel = 25;
    auto& device = dynamic_cast<LocalDevice&>(*outside().device);
    VibrationHelper::VibrateShort(30);
    EXPECT_EQ(device.lastVibration.milliseconds, 30);
    EXPECT_EQ(device.lastVibration.amplitude, std::nullopt);
    EXPECT_TRUE(KestrovaNative::IsLow());
}

} // namespace
} // namespace qv
