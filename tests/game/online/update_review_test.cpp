/*
 * Checks when the game asks the player to update or to rate it, and which store address each
 * answer opens. Update tests write a remote config file, run the check and look at the pop-up that
 * results; review tests win level three and look for the rating panel. Both read the last address
 * handed to the local device, which stays until the next one, so a test overwrites it before it
 * expects the same address again.
 */
#include "app/game_app.h"
#include "game/battle/battle_test.h"
#include "game/boot/game_root.h"
#include "game/boot/service_config.h"
#include "game/online/app_update_system.h"
#include "game/online/popup_review.h"
#include "game/online/review_system.h"
#include "game/save/progression_data_model.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/ui/popup_update.h"
#include "game/ui/ui_system.h"
#include "services/local/local_device.h"
#include "services/local/local_remote_config.h"
#include "services/service_faults.h"

#include <fstream>

namespace qv {
namespace {

TEST(AppVersions, CompareAsWholeNumbersPartByPart) {
    // Compared as text, 10 would come before 3. Missing parts count as 0, so "1.2" equals "1.2.0".
    // "1.2a" ranks below "1.1", because a part that is no number does not keep its leading digits,
    // and the eleven nines, too large for a 32-bit integer, rank below 1.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"1.2.3", "1.2.10", -1}, {"1.2", "1.2.0", 0}, {"1.2", "1.2.1", -1}, {"1.3.0", "1.2.9", 1},
        {"1.2a", "1.1", -1},     {"", "0.0.0", 0},    {" 2 . 0", "2", 0},   {"99999999999", "1", -1},
    };
    for (const auto& [a, b, expected] : cases)
        EXPECT_EQ(AppUpdateSystem::CompareVersions(a, b), expected) << a << " " << b;
}

class UpdateTest : public GameTest {
protected:
    // Set in the constructor, ahead of any boot(), because the platform decides which kind of
    // store address is opened.
    UpdateTest() { options.device.platform = Platform::Android; }

    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before a check reads it.
    void publish(std::string_view json) const {
        std::ofstream(dataDir.path() + "/" + std::string(publishedRemoteConfigFile)) << json;
    }
    // Publishes, checks and waits for the end of the check. The second CheckForUpdate() arrives
    // while the first still runs and must not disturb it. The last second gives a pop-up time to
    // open.
    void check(std::string_view json) {
        publish(json);
        AppUpdateSystem& update = GameRoot::Instance().appUpdateSystem();
        update.CheckForUpdate();
        update.CheckForUpdate();
        ASSERT_TRUE(update.IsChecking());
        ASSERT_TRUE(player().waitUntil([&] { return !update.IsChecking(); }));
        player().wait(1);
    }
    // The cast is unchecked and relies on these tests running with the local device.
    static std::string lastUrl() { return static_cast<LocalDevice&>(*services().device).lastUrl; }
};

TEST_F(UpdateTest, AnOlderVersionIsAskedToUpdateAndOnlyTheRecommendationCanBeDismissed) {
    boot();
    EXPECT_FALSE(ui().isOpen<PopupUpdateRecommend>()) << "nothing is published by default";
    EXPECT_FALSE(ui().isOpen<PopupUpdateForced>());
    const std::string current(appVersion());

    // The switch wins over the version: 999.0 is far ahead, yet nothing is asked.
    check(R"({"update_check_enabled": false, "latest_version": "999.0"})");
    EXPECT_FALSE(ui().isOpen<PopupUpdateRecommend>());

    check(R"({"latest_version": ")" + current + R"("})");
    EXPECT_FALSE(ui().isOpen<PopupUpdateRecommend>());

    // The leading 999 decides the comparison. The tag in the text has to appear on screen as typed
    // and not be taken as formatting.
    check(R"({"latest_version": "999.0.<b>1"})");
    ASSERT_TRUE(ui().isOpen<PopupUpdateRecommend>());
    player().expect("v999.0.<b>1");
    player().tap("PopupUpdateRecommend/Panel/Body/Update");
    EXPECT_EQ(lastUrl(), "market://details?id=local.quarvell");
    player().back();
    ASSERT_TRUE(player().waitUntil([] { return !ui().isOpen<PopupUpdateRecommend>(); }));

    // The current version is below the required one, so the forced pop-up opens instead of the
    // recommendation, though it still names the latest version.
    check(R"({"min_required_version": "999", "latest_version": "999.2"})");
    ASSERT_TRUE(ui().isOpen<PopupUpdateForced>());
    player().expect("v999.2");
    EXPECT_FALSE(player().canReach("PopupUpdateForced/Panel/Close"));
    // The back key and a tap beside the panel both dismiss ordinary pop-ups; here neither may.
    player().back();
    player().tryTap("PopupUpdateForced/Dim");
    player().wait(1);
    EXPECT_TRUE(ui().isOpen<PopupUpdateForced>());
    // The earlier tap left the same store address behind. Overwriting it proves that the next one
    // comes from this pop-up.
    services().device->openUrl("elsewhere");
    player().tap("PopupUpdateForced/Panel/Body/Update");
    EXPECT_EQ(lastUrl(), "market://details?id=local.quarvell");
}

TEST_F(UpdateTest, NoCheckWithoutTheOnlineBackEnd) {
    player();
    // The fault has to be waiting before boot(), where the back end is checked.
    services().faults->next("backend.check", Fault::Fail);
    publish(R"({"latest_version": "999"})");
    boot();
    player().wait(2);
    EXPECT_FALSE(ui().isOpen<PopupUpdateRecommend>());
    // Counting calls shows that the config was not even asked for, which a missing pop-up alone
    // would not prove.
    EXPECT_EQ(services().faults->callCount("remoteConfig.fetch"), 0);
}

TEST_F(UpdateTest, AnIPhoneGoesToTheAppStorePageOfTheConfiguredId) {
    // Overrides the Android platform chosen by the fixture's constructor, which still works
    // because boot() has not run.
    options.device.platform = Platform::Ios;
    boot();
    AppUpdateSystem::OnClickGoToStore();
    EXPECT_EQ(lastUrl(), "") << "no id is configured";
    ServiceConfig::Instance()->iosAppId = "1234567890";
    AppUpdateSystem::OnClickGoToStore();
    EXPECT_EQ(lastUrl(), "https://apps.apple.com/app/id1234567890");
}

class ReviewTest : public BattleTest {
protected:
    // Plays the level through to the next round and then waits a second, so that a panel has had
    // its chance to open when a test says there is none.
    void winLevelThree() {
        play("stage 1 3");
        winRound();
        awaitNextRound();
        player().wait(1);
    }
};

TEST_F(ReviewTest, TheThirdLevelAfterARebirthAsksOnceAndEveryStarLeadsToTheStore) {
    winLevelThree();
    EXPECT_FALSE(ui().isOpen<PopupReview>()) << "not before a rebirth";

    UserDataSystem::Get<ProgressionDataModel>().RebirthCount = 1;
    winLevelThree();
    ASSERT_TRUE(ui().isOpen<PopupReview>());
    // Already set while the panel is open and before any star is tapped, so leaving the game now
    // would not bring the question back.
    EXPECT_TRUE(UserDataSystem::Get<SystemDataModel>().IsReviewed);
    // The lowest rating, chosen to show that it leads to the store like the others.
    player().tap("PopupReview/Panel/Body/Stars/Star1");
    EXPECT_EQ(static_cast<LocalDevice&>(*services().device).lastUrl,
              "https://play.google.com/store/apps/details?id=local.quarvell");
    player().expect("Thank you for rating!");
    ASSERT_TRUE(player().waitUntil([] { return !ui().isOpen<PopupReview>(); }));

    winLevelThree();
    EXPECT_FALSE(ui().isOpen<PopupReview>()) << "once ever";

    // Clearing the flag allows a second panel, and the empty address removes the one left by the
    // star. TryOpenPanel() is then called directly, without another level.
    UserDataSystem::Get<SystemDataModel>().IsReviewed = false;
    services().device->openUrl("");
    ReviewSystem::TryOpenPanel();
    player().wait(1);
    player().tap("PopupReview/Panel/Close");
    ASSERT_TRUE(player().waitUntil([] { return !ui().isOpen<PopupReview>(); }));
    EXPECT_EQ(static_cast<LocalDevice&>(*services().device).lastUrl, "") << "closing opens nothing";
}

} // namespace
} // namespace qv
