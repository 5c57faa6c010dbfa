/*
 * Checks the lobby page and what lies over it: content unlocks with their presentations, red dots,
 * page changes, toasts, messages and the loading page. Progress is set through the highest stage
 * value, which decides what is open; the page then keeps a button locked until its presentation
 * has played during a round. Navigation tests go through the page router and look at what the
 * player can reach afterwards. Tests that wait for a presentation depend on the battle running, so
 * some of them switch that flag or stop the time themselves.
 */
#include "engine/ui/text.h"
#include "game/battle/boulder_manager.h"
#include "game/boot/gamemanager.h"
#include "game/lobby/page_main.h"
#include "game/modes/boss_screens.h"
#include "game/modes/mine_screens.h"
#include "game/progress/contents_open_system.h"
#include "game/save/progression_data_model.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/shop/page_shop.h"
#include "game/tables/progress_tables.h"
#include "game/ui/page_loading.h"
#include "game/ui/page_router.h"
#include "game/ui/popup_contents_open.h"
#include "game/ui/popup_message.h"
#include "game/ui/popup_toast.h"
#include "support/game_test.h"

namespace qv {
namespace {

using Content = ContentsOpenType;
using Unlocks = ContentsOpenSystem;

class Lobby : public GameTest {
protected:
    void SetUp() override { boot(); }

    // Finds the page on each call instead of keeping a reference, which would dangle once a page
    // is dropped and built anew.
    static PageMain& page() { return *PageMain::find(); }
    // Reads the lock picture and not the unlock rule, so it stays true while an open content waits
    // for its presentation.
    static bool locked(const std::string& button) {
        return page().node().find(button + "/Lock")->activeSelf();
    }

    // Moves progress to the exact value at which the content opens. The page does not notice a
    // changed maximum by itself here, so it is told to compare its locks again.
    static void reach(Content content) {
        Boulder_manager::setStage_Value_Max(Unlocks::OpenValue(content));
        page().ContentsLockReload();
    }

    static void moveOpenPoint(Content content, int stage, int level) {
        auto& row = *ContentsOpen::Resolve()->GetData(static_cast<int>(content));
        row.stage = stage, row.level = level;
        // The open values are kept apart from the table, so an edited row counts only after this
        // refresh.
        Unlocks::RefreshFromTable();
    }
};

TEST_F(Lobby, EveryContentOpensAtItsRow) {
    for (const EnumName& content : enumNames(Content{}))
        EXPECT_GT(Unlocks::GetOpenDisplayStage(Content{content.value}), 1) << content.name;
    EXPECT_GT(Unlocks::OpenValue(Content::Adventure), Unlocks::OpenValue(Content::Pet));
    EXPECT_TRUE(player().shows("Stage " + Unlocks::GetOpenDisplayName(Content::Skin)));

    const struct {
        int stage, level, value;
        const char* name;
    } cases[] = {{0, 0, 0, "1"}, {0, 5, 4, "1-5"}, {3, 1, 20, "3"}, {3, 4, 23, "3-4"}};
    // The value is (stage - 1) * 10 + (level - 1), with a 0 in either place read as 1: stage 3
    // level 4 gives 20 + 3 = 23, and stage 0 level 5 gives 4. The name leaves out the level when
    // it is the first.
    for (const auto& row : cases) {
        moveOpenPoint(Content::Boss, row.stage, row.level);
        EXPECT_EQ(Unlocks::OpenValue(Content::Boss), row.value);
        EXPECT_EQ(Unlocks::GetOpenDisplayName(Content::Boss), row.name);
    }

    // The last row left Boss opening at 23, so 22 is one short. The one-time check answers true on
    // the first call after opening and false from then on.
    Boulder_manager::setStage_Value_Max(22);
    EXPECT_FALSE(Unlocks::OneTimeContentsOpenCheck(Content::Boss));
    Boulder_manager::setStage_Value_Max(23);
    EXPECT_TRUE(Unlocks::OneTimeContentsOpenCheck(Content::Boss));
    EXPECT_FALSE(Unlocks::OneTimeContentsOpenCheck(Content::Boss));

    Vexnum health;
    ASSERT_TRUE(Unlocks::TryGetOpenStageHealth(Content::Boss, health, 1));
    EXPECT_EQ(health, Boulder_manager::instance->GetStageHealth(3));
}

TEST_F(Lobby, RebirthWaitsForALostRoundAndRankForARebirth) {
    const int opensAt = Unlocks::OpenValue(Content::Rebirth);
    const struct {
        int past;
        bool failed, open;
    } cases[] = {{-1, true, false}, {0, false, false}, {1, false, false}, {2, false, true}, {0, true, true}};
    // At the opening stage a lost round is required, and one stage value further it still is; two
    // further, the content opens without one. Before that point a lost round does not help.
    for (const auto& row : cases) {
        Boulder_manager::setStage_Value_Max(opensAt + row.past);
        UserDataSystem::Get<SystemDataModel>().FirstStageFailed = row.failed;
        EXPECT_EQ(Unlocks::ContentsOpenCheck(Content::Rebirth), row.open) << row.past;
    }

    // Progress alone never opens Rank, however far it goes; one rebirth does.
    Boulder_manager::setStage_Value_Max(9000);
    EXPECT_FALSE(Unlocks::ContentsOpenCheck(Content::Rank));
    UserDataSystem::Get<ProgressionDataModel>().RebirthCount = 1;
    EXPECT_TRUE(Unlocks::ContentsOpenCheck(Content::Rank));
}

TEST_F(Lobby, UnlocksWaitForARoundAndThoseThatOpenTogetherShareOnePresentation) {
    Gamemanager::is_gaming = false;
    // Fish opens no earlier than Rebirth, so this one step makes both due together.
    reach(Content::Fish);
    play("wait 1\nexpect-no Unlocked");
    // Without a round the cue counts as playing although no popup shows, and the locks stay on.
    EXPECT_TRUE(page().IsUnlockCuePlaying() && locked("Rebirth") && locked("Fish"));

    // One tap for both, and each icon flies to its own button.
    Gamemanager::is_gaming = true;
    play("expect Unlocked\nexpect Rebirth\nexpect Fish\ncheck-text\nwait 0.5");
    EXPECT_TRUE(locked("Rebirth") && locked("Fish"));
    play("tap SkipUnlock");
    // The locks come off when the icons land on their buttons, not at the tap, so the end of the
    // cue has to be awaited.
    ASSERT_TRUE(player().waitUntil([] { return !page().IsUnlockCuePlaying(); }));
    EXPECT_FALSE(locked("Rebirth") || locked("Fish") || ui().isOpen<PopupContentsOpen>());
    EXPECT_TRUE(locked("Pets"));
    play("wait 0.5");
    // Landing makes the button pictures bounce, and they must come back to exactly their normal
    // size.
    EXPECT_EQ(page().node().find("Fish/Image")->scale(), Vec2(1));
    EXPECT_EQ(page().node().find("Rebirth/Image")->scale(), Vec2(1));

    // A content that opens while a presentation shows waits for the next one.
    reach(Content::Pet);
    play("expect Unlocked\nexpect Pets");
    // Skins becomes due while the popup for Pets is up; it stays locked and gets its own popup
    // after the skip, instead of joining the one on screen.
    reach(Content::Skin);
    EXPECT_TRUE(locked("Skins"));
    play("tap SkipUnlock\nwait 0.2\nexpect Unlocked");
    EXPECT_EQ(player().visible("PopupContentsOpen/Trimmings/Feature").require<Text>().value(), "Skins");
}

TEST_F(Lobby, ADotWaitsForItsContentAndItsPresentation) {
    const Node& dot = *page().node().find("Pets/Alert/RedDot");
    // Enough pet coins to light the dot, so from here on just the lock and then the presentation
    // can keep it dark.
    play("petcoins 100000\nwait 2.5");
    EXPECT_FALSE(dot.activeSelf());
    reach(Content::Pet);
    play("wait 1");
    ASSERT_TRUE(page().IsUnlockCuePlaying());
    EXPECT_FALSE(dot.activeSelf());
    // Nobody taps to skip, so the longer limit leaves time for the presentation to play out.
    ASSERT_TRUE(player().waitUntil([] { return !page().IsUnlockCuePlaying(); }, 30));
    EXPECT_TRUE(dot.activeSelf());
    play("petcoins 0");
    EXPECT_FALSE(dot.activeSelf());
}

TEST_F(Lobby, TheTutorialRevealsButtonsOneByOneAndRestoresOnlyWhatItHid) {
    // A snapshot of the reachable buttons, compared at the end: restoring must bring back those
    // hidden here and must not reveal others that were hidden before.
    const auto before = player().buttons();
    page().SetLobbyButtonsActive(false);
    page().ShowLobbyButton(page().DailyCheck_Btn_obj);
    page().ShowLobbyButton(page().Gun_Btn_obj);
    // Guns was asked for second, so it has to wait its turn behind Daily.
    EXPECT_FALSE(player().canReach("Guns"));
    ASSERT_TRUE(player().waitUntil([&] { return player().canReach("Guns"); }));
    EXPECT_TRUE(player().canReach("Daily"));
    EXPECT_FALSE(player().canReach("Settings") || player().canReach("Buffs"));

    page().SetLobbyButtonsActive(true);
    play("wait 0.5");
    EXPECT_EQ(player().buttons(), before);

    // A button held for its presentation shows with the whole lobby, whether or not that has played.
    page().SetLobbyButtonsActive(false);
    page().ShowLobbyButton(page().SpeedRun_Btn_obj);
    const CanvasGroup& held = *page().SpeedRun_Btn_obj->get<CanvasGroup>();
    // The button is active but transparent, and it must let touches through so that it does not
    // swallow taps while unseen.
    EXPECT_EQ(held.alpha, 0);
    EXPECT_FALSE(held.blocksTouch);
    page().SetLobbyButtonsActive(true);
    play("wait 0.2");
    EXPECT_EQ(held.alpha, 1);
    EXPECT_TRUE(held.blocksTouch);
}

TEST_F(Lobby, LeavingAPageThatIsStillOpeningKeepsItAway) {
    // A small device also forgets the page between its opens.
    reach(Content::Fish);
    ASSERT_TRUE(player().waitUntil([] { return !page().IsUnlockCuePlaying(); }));
    Time::setScale(0);
    ui().SetCacheType(false);

    // Three changes with no frame in between, so the Boss page is left before it has finished
    // opening. Its late arrival must not bring it back over the Mine page.
    PageRouter::Go(UI_type::Boss);
    PageRouter::Go(UI_type::Main);
    PageRouter::Go(UI_type::Mine);
    play("wait 0.5");
    EXPECT_FALSE(player().canReach("Guns"));
    EXPECT_FALSE(ui().isOpen<PageBoss>());
    EXPECT_EQ(ui().GetLastOpenedUI(), ui().GetUI<PageMine>());
    // Each opening page locks touches for a while; a lock left behind by the abandoned one would
    // leave the game deaf to taps.
    EXPECT_EQ(ui().touchLockFlag(), 0);

    PageRouter::Go(UI_type::Main);
    play("wait 0.5");
    EXPECT_TRUE(player().canReach("Guns"));
    EXPECT_FALSE(locked("Fish"));
}

TEST_F(Lobby, TheShopOpenedDuringARunClosesWithTheRun) {
    // A new round of the road keeps the shop the player browses.
    play("tap Shop\nwait 1");
    ASSERT_TRUE(ui().isOpen<PageShop>());
    PageRouter::Go(UI_type::Main);
    play("wait 0.5");
    EXPECT_TRUE(ui().isOpen<PageShop>());

    // Opened from the top bar during a run and left open when the run ends, it would show through the lobby.
    for (const UI_type run : {UI_type::Boss, UI_type::Monster}) {
        PageRouter::Go(run);
        play("wait 0.5");
        // Entering a run closes the shop that was open in the lobby, so the tap on Dia below
        // really opens it from inside the run.
        EXPECT_FALSE(ui().isOpen<PageShop>());
        play("tap Dia\nwait 1");
        ASSERT_TRUE(ui().isOpen<PageShop>());
        PageRouter::Go(UI_type::Main);
        play("wait 0.5");
        EXPECT_FALSE(ui().isOpen<PageShop>());
        EXPECT_TRUE(player().canReach("Guns"));
        // Leaves the shop open for the next pass, which again has to enter its run with something
        // to close.
        play("tap Shop\nwait 1");
    }
}

// The first toast is 1.5 old when the second replaces it. The second is still there after 1.8, so
// it did not inherit the remaining time, and it is gone after 2.1.
TEST_F(Lobby, AToastIsReplacedAndTimedAnew) {
    PopupToast::Alert("first");
    play("wait 1.5\nexpect first");
    EXPECT_TRUE(player().canReach("Guns"));
    PopupToast::Alert("second");
    play("wait 1.8\nexpect-no first\nexpect second\nwait 0.3\nexpect-no second");
}

TEST(ToastPlace, KeepsClearOfWhatItWouldCover) {
    const Rect screen{{-540, -900}, {540, 800}};
    const Vec2 box{900, 120};
    const Rect dialog{{-430, -440}, {430, 440}}, banner{{-410, 30}, {410, 230}},
        page{{-500, -880}, {500, 780}};
    // The toast is 120 high, so its centre stays 60 plus a gap of 24 away from an obstacle. For
    // the banner, -54 is 114 away from the wished 60 and 314 is 254 away, so below wins; for the
    // dialog, 524 above is nearer than -524 below.
    struct Case {
        std::vector<Rect> obstacles;
        float expected;
    } cases[] = {
        {{}, 60},                                                // nothing in the way
        {{banner}, 30 - 24 - 60.f},                              // just below the banner, the nearer side
        {{dialog}, 440 + 24 + 60.f},                             // above the dialog, nearer than below it
        {{dialog, {{-500, 400}, {500, 800}}}, -440 - 24 - 60.f}, // above is taken too
        {{page}, -900 + 60.f},                                   // nowhere is clear: the bottom
    };
    for (const Case& one : cases)
        EXPECT_FLOAT_EQ(clearToastHeight(screen, box, 60, one.obstacles), one.expected);
}

TEST_F(Lobby, AToastLeavesADialogsQuestionAndARoundsBannerReadable) {
    ui().OpenUI<PopupMessage>([](PopupMessage& popup) { popup.Show("Sure?", {}, "OK"); });
    play("wait 0.5");
    PopupToast::Alert("Not now");
    play("wait 0.3\nexpect Not now");
    // Measured anew on each call, because the second toast has to avoid something else and may
    // stand at another height.
    const auto toastRect = [&] { return player().visible("PopupToast/Box").worldRect(); };
    EXPECT_TRUE(toastRect().intersection(player().visible("PopupMessage/Panel").worldRect()).empty());
    play("tap Yes\nwait 0.5");

    Node& banner = *page().GameWin_obj;
    banner.setActive(true);
    PopupToast::Alert("Not now either");
    play("wait 0.2\nexpect Not now either");
    EXPECT_TRUE(toastRect().intersection(banner.worldRect()).empty());
}

// The same popup type is opened twice, first with two answers and then with one. The second
// opening must drop the No button and move Yes to the middle, and "nk" proves that each tap ran
// its own answer once and no leftover from before.
TEST_F(Lobby, AMessageRunsTheAnswerThatWasTapped) {
    std::string answers;
    ui().OpenUI<PopupMessage>([&](PopupMessage& popup) {
        popup.ShowTwoButton(
            "Sure?", [&] { answers += 'y'; }, [&] { answers += 'n'; }, "Aye", "Nay");
    });
    play("wait 0.5\ncheck-text\ntap No\nwait 0.5\nexpect-no Sure?");

    ui().OpenUI<PopupMessage>([&](PopupMessage& popup) {
        popup.Show(
            "Done", [&] { answers += 'k'; }, "OK");
    });
    play("wait 0.5\nexpect-no Nay");
    EXPECT_FLOAT_EQ(player().visible("Yes").worldRect().center().x, 0);
    play("tap Yes");
    EXPECT_EQ(answers, "nk");
}

TEST_F(Lobby, TheLoadingPageCoversEverythingUntilItIsHidden) {
    // The second pass makes sure that hiding the page leaves it fit to be shown again.
    for (int time = 0; time < 2; ++time) {
        PageLoading::ShowGlobal();
        play("wait 0.3\ncheck-text");
        // The tag makes the last two dots transparent instead of removing them, so the text keeps
        // its width while the dots appear one after another.
        EXPECT_EQ(player().visible("FullScreen/Status").require<Text>().value(), "Loading.<alpha=#00>..");
        EXPECT_FALSE(player().canReach("Guns"));
        PageLoading::HideGlobal();
        // No frame passes after hiding, so the page must stop blocking touches at once.
        EXPECT_TRUE(player().canReach("Guns"));
    }
}

} // namespace
} // namespace qv
