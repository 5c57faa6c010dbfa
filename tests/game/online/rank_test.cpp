/*
 * Drives the rankings from end to end against a local leaderboard: a test seeds rival scores,
 * boots and signs in through the fixture, submits scores or taps through the popups, then checks
 * what the board received and what the screen shows. A submitted score is followed by reads of the
 * board, and a better place than before leads to a small popup or to a big one that is held until
 * the mode is left. setHiddenReads sets how many reads still miss a new score. Places count from
 * zero in the code and from one on screen.
 */
#include "engine/ui/text.h"
#include "game/battle/stage_progress.h"
#include "game/boot/game_root.h"
#include "game/boot/plugin_system.h"
#include "game/boot/service_config.h"
#include "game/online/ks_platform_login_prop.h"
#include "game/online/popup_nickname_change.h"
#include "game/online/popup_rank.h"
#include "game/online/popup_rank_up.h"
#include "game/online/popup_rank_up_big.h"
#include "game/online/rank_board_block.h"
#include "game/online/rank_rows.h"
#include "game/online/rank_system.h"
#include "game/ui/ui_system.h"
#include "services/local/local_leaderboard.h"
#include "services/stored_settings.h"
#include "support/options_test.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Ranking : public OptionsTest {
protected:
    // Set before any test body can boot the game, and in step with the seeds, which go to the
    // boards named Ranking_AOS_.
    Ranking() { options.device.platform = Platform::Android; }

    // Rivals are often seeded before the boot, so the title id is filled in here when the boards
    // have none yet. One that is already set is left as it is. The reference cast throws if the
    // service is not the local one.
    static LocalLeaderboard& boards() {
        auto& local = dynamic_cast<LocalLeaderboard&>(*services().leaderboard);
        if (local.titleId().empty()) local.setTitleId(RankSystem::PLAYFAB_TITLE_ID());
        return local;
    }

    // Counts the calls since the start, so a test takes the number before a step and compares it
    // with the number after.
    static int sent() { return faults().callCount("leaderboard.updateStatistic"); }

    // Signed in and on the boards, with the leaderboards open, and past the first unlock's prompt.
    void bootRanked(std::string_view account = "Choice0") {
        // The order matters. The prompt is marked as shown before the rankings unlock, or it would
        // come up in the middle of the test. The account is signed in before the unlock, and the
        // wait then runs until the login is through and no rank check is left, so that a late
        // check cannot show a popup or use up hidden reads that a test sets afterwards.
        boot();
        services().settings->setInt(RankSystem::UnlockPromptedKey, 1);
        signIn(account);
        player().lobby();
        unlockRanking();
        ASSERT_TRUE(player().waitUntil(
            [] { return RankSystem::IsLoggedIn() && RankSystem::RankChecksRunning() == 0; }));
        play("wait 1");
    }

    // After the cues of the contents that open with it.
    void unlockRanking() { play("stage 15 1\n rebirths 1\n wait 12\n lobby\n wait 1"); }

    // The names in the list rows that show, scrolled into view or not.
    static std::vector<std::string> shownRows(const Node& list) {
        // Rows in the list that are switched off are left out, and so are rows whose node name
        // does not begin with Entry. The names come back in the order of the node tree, which lets
        // tests compare them with the order of the places.
        std::vector<std::string> rows;
        for (const RankRow* row : list.allInChildren<RankRow>())
            if (row->node().activeInHierarchy() && row->node().name().starts_with("Entry"))
                rows.push_back(row->node().find("Name")->require<Text>().value());
        return rows;
    }
    static std::vector<std::string> shownRows() { return shownRows(ui().GetUI<PopupRank>()->node()); }
};

TEST_F(Ranking, ANewBestReachesTheStageBoardOnceAndAClimbShowsTheSmallPopup) {
    player();
    boards().seedPlayer("Far ahead", "Ranking_AOS_Stage", 300);
    boards().seedPlayer("Just ahead", "Ranking_AOS_Stage", 145);
    boards().setHiddenReads(0);
    bootRanked();
    // The stage was set after the sign-in sent the best of then.
    RankSystem::SubmitScore(true);
    play("wait 1");
    // What the board holds already is not sent again.
    const int before = sent();
    RankSystem::SubmitScore(true);
    play("wait 1");
    EXPECT_EQ(sent(), before);

    // A score that the board is slow to show is read again, up to three times.
    boards().setHiddenReads(2);
    // 151 passes Just ahead at 145 but not Far ahead at 300, so the player goes from place 2 to
    // place 1, shown as #3 → #2. Two hidden reads leave the third and last one to find the new
    // score.
    StageProgress::setStage_Value_Max(151);
    RankSystem::SubmitScore(true);
    ASSERT_TRUE(player().waitUntil([] { return ui().isOpen<PopupRankUp>(); }, 6));
    EXPECT_EQ(sent(), before + 1);
    play("wait 1.2\n expect #3 → #2");
    EXPECT_EQ(RankSystem::RankChecksRunning(), 0);
    play("wait 3");
    EXPECT_FALSE(ui().isOpen<PopupRankUp>());

    // One that never shows gives up quietly.
    boards().setHiddenReads(3);
    // 400 would take the first place from 300, but all three reads miss it. No climb is seen, so
    // no popup may open, and the count of running checks must still come back to zero.
    StageProgress::setStage_Value_Max(400);
    RankSystem::SubmitScore(true);
    play("wait 5");
    EXPECT_FALSE(ui().isOpen<PopupRankUp>());
    EXPECT_EQ(RankSystem::RankChecksRunning(), 0);
}

TEST_F(Ranking, ABossClimbWaitsForTheExitAndThenRunsItsContinuation) {
    player();
    for (int level : {40, 31, 25}) boards().seedPlayer("Boss fan", "Ranking_AOS_Boss", level);
    boards().setHiddenReads(0);
    bootRanked();

    // A first score is no climb.
    RankSystem::SubmitBossScore(20);
    // 20 is below all three rivals and gives the player their first place on this board, the
    // fourth. There is no earlier place to compare it with, so nothing is held for the exit.
    play("wait 3");
    EXPECT_FALSE(RankSystem::PendingBig().valid);

    // 33 passes 25 and 31 but not 40, a climb from place 3 to place 1. One rival is left above,
    // which is why the player's row ends in slot 1.
    RankSystem::SubmitBossScore(33);
    bool done = false;
    // The exit waits for the check under way.
    RankSystem::FlushPendingRankUp(0, [&] { done = true; });
    ASSERT_TRUE(player().waitUntil([] { return ui().isOpen<PopupRankUpBig>(); }, 2.5));
    // The held climb is used up as the popup opens, so a second flush cannot show it again. The
    // continuation is still waiting at this point and runs when the popup is done.
    EXPECT_FALSE(RankSystem::PendingBig().valid);
    play("wait 2\n expect Boss Rank Up!");
    const auto& popup = *ui().GetUI<PopupRankUpBig>();
    EXPECT_EQ(popup.meSlot(), 1);
    EXPECT_FALSE(done);
    ASSERT_TRUE(player().waitUntil([&] { return done; }, 3));
    EXPECT_FALSE(ui().isOpen<PopupRankUpBig>());

    // With nothing held the continuation runs at once.
    done = false;
    RankSystem::FlushPendingRankUp(0, [&] { done = true; });
    play("wait 0.1");
    EXPECT_TRUE(done);
}

TEST_F(Ranking, AHuntRunIsJudgedOnceAtItsExitAgainstItsEntry) {
    player();
    for (int wave : {50, 40}) boards().seedPlayer("Hunter", "Ranking_AOS_Hunt", wave);
    boards().setHiddenReads(0);
    bootRanked();

    // Without a score at entry there is nothing to beat.
    RankSystem::BeginHuntRankSession();
    play("wait 1");
    // 45 lies between 50 and 40 and becomes the entry score of the next session. This session
    // began without a place, so its end holds nothing.
    RankSystem::SubmitMonsterScore(45);
    play("wait 1");
    RankSystem::EndHuntRankSession();
    play("wait 1");
    EXPECT_FALSE(RankSystem::PendingBig().valid);

    RankSystem::BeginHuntRankSession();
    play("wait 1");
    // 46 keeps second place, 51 takes the first and 52 only adds to it. Nothing may be held while
    // the session runs. Its end compares the place at entry with the place now and holds a single
    // climb, from 1 to 0, and not one for each score.
    for (int wave : {46, 51, 52}) RankSystem::SubmitMonsterScore(wave);
    play("wait 1");
    EXPECT_FALSE(RankSystem::PendingBig().valid);
    RankSystem::EndHuntRankSession();
    play("wait 1");
    const PendingRankUp pending = RankSystem::PendingBig();
    EXPECT_TRUE(pending.valid);
    EXPECT_EQ(pending.type, "Hunt");
    EXPECT_EQ(pending.oldRank, 1);
    EXPECT_EQ(pending.newRank, 0);
}

TEST_F(Ranking, SigningInAsAnotherUserLeavesTheFormerAccountAlone) {
    player();
    boards().setHiddenReads(0);
    bootRanked();
    const std::string mochi = RankSystem::PlayFab_Id;
    const std::string mochiName = RankSystem::PlayFab_DisplayName();
    ASSERT_THAT(mochiName, testing::StartsWith("User_"));

    // The second sign-in goes through the account choice while the first account is still on the
    // boards. The boards must follow it to a new player id, or the name and score below would land
    // on the former account.
    GameRoot::Instance().pluginSystem().LoginProp().Login(LoginPlatformType::Google, {});
    play("tap Choice1\n wait 3");
    ASSERT_EQ(KsPlatformLoginProp::UserID(), "Google:Biscuit");
    ASSERT_TRUE(RankSystem::IsLoggedIn());
    EXPECT_NE(RankSystem::PlayFab_Id, mochi);

    bool changed = false;
    RankSystem::ChangeNickname(
        "Biscuit the Brave", [&] { changed = true; }, [](std::string) {});
    play("wait 1");
    ASSERT_TRUE(changed);
    RankSystem::SubmitRaw("Boss", 7);
    play("wait 1");
    std::vector<std::pair<std::string, int>> board;
    RankSystem::LoadBossTop5([&](RankSystem::Entries entries) {
        for (const auto& entry : entries.value()) board.emplace_back(entry.DisplayName, entry.StatValue);
    });
    play("wait 1");
    // The matcher wants exactly one row, so it also fails if the score of 7 was written under the
    // first account or if the new name did not reach the board.
    EXPECT_THAT(board, ElementsAre(std::pair<std::string, int>("Biscuit the Brave", 7)));
}

TEST_F(Ranking, ASignOutDuringTheSignInLeavesTheBoardsSignedOut) {
    player();
    bootRanked();
    RankSystem::Logout();
    // The login answer is held back for a second and the sign-out comes before it. The wait of two
    // seconds lets the late answer arrive, and it must neither set the player id nor count as
    // signed in.
    faults().delay("leaderboard.login", 1);
    RankSystem::Login();
    RankSystem::Logout();
    play("wait 2");
    EXPECT_FALSE(RankSystem::IsLoggedIn());
    EXPECT_EQ(RankSystem::PlayFab_Id, "");
    // The next sign-in is a whole one.
    RankSystem::Login();
    play("wait 2");
    EXPECT_TRUE(RankSystem::IsLoggedIn());
    EXPECT_NE(RankSystem::PlayFab_Id, "");
}

TEST_F(Ranking, WithoutATitleIdTheBoardsStayOff) {
    player();
    ServiceConfig::get();
    // The id has to be gone before the boot. With none set, the rank button stays hidden even
    // though the stage and the rebirth would open it.
    ServiceConfig::Instance()->leaderboardTitleId.clear();
    boot();
    signIn();
    player().lobby();
    unlockRanking();
    play("wait 2\n expect-hidden Ranking");
    EXPECT_FALSE(player().canReach("Choice0"));
    EXPECT_FALSE(RankSystem::IsLoggedIn());
    RankSystem::SubmitBossScore(30);
    RankSystem::OpenRankPopup();
    play("wait 1");
    EXPECT_FALSE(ui().isOpen<PopupRank>());
    // Both counts are added, so one check shows that neither a login nor a score went out, despite
    // the boss score and the request to open the popup.
    EXPECT_EQ(faults().callCount("leaderboard.login") + sent(), 0);
}

TEST_F(Ranking, ATabKeepsOnlyTheAnswerOfItsLatestLoad) {
    player();
    // The rivals hold 1000 down to 961, far above the player, so the top list shows Rival 0 and
    // the list around the player does not. That tells the two answers apart by their rows.
    for (int i = 0; i < 40; ++i)
        boards().seedPlayer(fmt::format("Rival {}", i), "Ranking_AOS_Stage", 1000 - i);
    boards().setHiddenReads(0);
    bootRanked();
    play("tap Ranking\n wait 1");
    ASSERT_THAT(shownRows(), testing::Contains("Rival 0"));

    faults().delay("leaderboard.getLeaderboard", 1.5);
    // The top list is asked for first and its answer is delayed, and the second tab is tapped
    // while it is still out. If the late answer were taken, Rival 0 would come back under the
    // AroundMe tab.
    play("tap Top30\n tap AroundMe\n wait 3");
    const auto rows = shownRows();
    EXPECT_THAT(rows, testing::Not(testing::Contains("Rival 0")));
    EXPECT_THAT(rows, testing::Contains(RankSystem::PlayFab_DisplayName()));
    EXPECT_EQ(ui().GetUI<PopupRank>()->currentMode(), PopupRank::ViewMode::AroundMe);
    EXPECT_GE(ui().GetUI<PopupRank>()->myIndex(), 0);
    play("expect-hidden Loading");

    // A failed load keeps the rows and still ends the wait.
    boards().failNext("leaderboard.getLeaderboardAroundPlayer", 1);
    play("tap AroundMe\n wait 1");
    EXPECT_EQ(shownRows(), rows);
    play("expect-hidden Loading");
    takeErrors();
}

TEST_F(Ranking, TheFirstOpenShowsThePlayerWhereTheBoardSays) {
    player();
    boards().seedPlayer("Rival", "Ranking_AOS_Stage", 100);
    // Twenty hidden reads keep the score sent at sign-in from showing during the boot, so that the
    // player has no place on the board when the popup first opens.
    boards().setHiddenReads(20);
    bootRanked();
    // Opening reads the board four times, the list and the player's own place twice over; the list's last
    // read still misses the new score, which the last read of the player's place shows.
    boards().setHiddenReads(3);
    play("score Stage 500\n wait 1\n tap Ranking\n wait 1");
    // The list's answer holds just Rival. The player's row is put in from the read of their own
    // place, above Rival because 500 beats 100, and so their index is 0.
    EXPECT_THAT(shownRows(), ElementsAre(RankSystem::PlayFab_DisplayName(), "Rival"));
    EXPECT_EQ(ui().GetUI<PopupRank>()->myIndex(), 0);
    play("expect-hidden Empty");
}

TEST_F(Ranking, AnotherPlayersNameIsDrawnWithoutWhatTurnsOrHidesIt) {
    player();
    const std::string persian = "\u0645\u06cc\u200c\u0645\u0627";
    // Four kinds of name: one with direction controls around plain letters, one with nothing to
    // draw, one where the joiner belongs to the spelling, and one with 24 marks on a single
    // letter. The controls are dropped, the second becomes Unknown, the third stays whole, and the
    // last keeps four marks.
    boards().seedPlayer("\u202eybbaT\u2066", "Ranking_AOS_Stage", 300);
    boards().seedPlayer("\u200b\u200f\u3164", "Ranking_AOS_Stage", 200);
    boards().seedPlayer(persian, "Ranking_AOS_Stage", 100);
    std::string piled = "a";
    for (int mark = 0; mark < 24; ++mark) piled += "\u0301";
    boards().seedPlayer(piled + "bc", "Ranking_AOS_Stage", 50);
    bootRanked();
    play("tap Ranking\n wait 1");
    EXPECT_THAT(shownRows(), testing::IsSupersetOf(std::vector<std::string>{"ybbaT", "Unknown", persian,
                                                                            "a\u0301\u0301\u0301\u0301bc"}));
}

TEST_F(Ranking, AListThatStillHoldsThePlayersOldScoreShowsThemWhereTheirOwnReadSays) {
    player();
    boards().seedPlayer("Top", "Ranking_AOS_Stage", 1000);
    boards().seedPlayer("Rival", "Ranking_AOS_Stage", 300);
    boards().seedPlayer("Other", "Ranking_AOS_Stage", 131);
    boards().setHiddenReads(0);
    bootRanked();
    // Reads the place labels from the same rows that shownRows takes the names from. Moving a row
    // is not enough, as the rows it passes need new numbers too.
    const auto ranks = [] {
        std::vector<std::string> shown;
        for (const RankRow* row : ui().GetUI<PopupRank>()->node().allInChildren<RankRow>())
            if (row->node().activeInHierarchy() && row->node().name().starts_with("Entry"))
                shown.push_back(row->node().find("Rank")->require<Text>().value());
        return shown;
    };
    const std::string me = RankSystem::PlayFab_DisplayName();
    play("score Stage 140\n wait 1\n tap Ranking\n wait 1");
    ASSERT_THAT(shownRows(), ElementsAre("Top", "Rival", me, "Other"));
    // The list's read still has the player third, below Rival, whom their own read, the later, has passed.
    boards().setHiddenReads(1);
    play("score Stage 500\n wait 1\n tap Top30\n wait 1");
    // The stale list has Top, Rival, the player and Other. The player's own read says place 1 with
    // 500, so their row moves up between 1000 and 300, and Rival is numbered 3 in place of 2.
    EXPECT_THAT(shownRows(), ElementsAre("Top", me, "Rival", "Other"));
    EXPECT_THAT(ranks(), ElementsAre("1", "2", "3", "4"));
    EXPECT_EQ(ui().GetUI<PopupRank>()->myIndex(), 1);
    // And the list around the player still has them second, where they have passed Top.
    boards().setHiddenReads(1);
    play("score Stage 2000\n wait 1\n tap AroundMe\n wait 1");
    EXPECT_THAT(shownRows(), ElementsAre(me, "Top", "Rival", "Other"));
    EXPECT_THAT(ranks(), ElementsAre("1", "2", "3", "4"));
    EXPECT_EQ(ui().GetUI<PopupRank>()->myIndex(), 0);
}

TEST_F(Ranking, ABoardThatShowsNobodyYetSaysSo) {
    player();
    // With no rivals seeded and the player's own score hidden, every read in this test comes back
    // without rows. That must end in the message for an empty board and not in a wait without end.
    boards().setHiddenReads(20);
    bootRanked();
    play("tap Ranking\n wait 1");
    EXPECT_THAT(shownRows(), testing::IsEmpty());
    play("expect No one on this board yet.");
    play("expect-hidden Loading");
}

TEST_F(Ranking, ANicknameFollowsTheLocalRulesThenTheServices) {
    player();
    boards().seedPlayer("Taken", "Ranking_AOS_Stage", 300);
    bootRanked();
    const std::string saved = RankSystem::PlayFab_DisplayName();
    // Counted in UTF-16 units, as phones count them: each emoji is two.
    const std::string korean23 = "가나다라마바사아자차카타파하가나다라마바사아자";
    // Each pair is a typed name and the rule it breaks, if any. Two letters are too few and three
    // are enough. The Korean text has 23 units, so with one emoji it comes to 25 and passes, and
    // one more letter makes 26, which is too long. Spaces around the name do not count, the wide
    // one included.
    const std::vector<std::pair<std::string, std::string_view>> local{
        {"   ", "Rank_Alert_EnterNickname"},
        {" \u3000ab\t", "Rank_Alert_NicknameTooShort"},
        {"abc", ""},
        {korean23 + "🐱", ""},
        {korean23 + "가🐱", "Rank_Alert_NicknameTooLong"},
        {saved, "Rank_Alert_SameNickname"},
        // What draws nothing is dropped before the rules are tried, and a name must show a glyph.
        {"\u200b\u200b\u200b", "Rank_Alert_EnterNickname"},
        {"\u200f\u200e\u200f\ufeff", "Rank_Alert_EnterNickname"},
        {"\u3164\u3164\u3164", "Rank_Alert_EnterNickname"},
        {"ab\u200b\u2060", "Rank_Alert_NicknameTooShort"},
        {"\u202e" + saved, "Rank_Alert_SameNickname"},
        {"\u0301\u0301\u0301", "Rank_Alert_NicknameInvalidFormat"},
        {"Cafe\u0301 \u0915\u094d\u0937\u093f", ""},
    };
    for (const auto& [typed, rule] : local) EXPECT_EQ(PopupNicknameChange::brokenRule(typed), rule) << typed;
    std::string piled = "a";
    for (int mark = 0; mark < 24; ++mark) piled += "\u0301";
    // A letter with this many marks is refused when the player types it, whereas the list cuts
    // such a name of another player down to four marks.
    EXPECT_EQ(PopupNicknameChange::brokenRule(piled), "Rank_Alert_NicknameInvalidFormat");
    EXPECT_EQ(PopupNicknameChange::nameOf(" \u202eTabby\u202c\u200d "), "Tabby");
    // A joiner stays where a script shapes by it or it makes one picture of two, and nowhere else.
    const std::string persian = "\u0645\u06cc\u200c\u062e\u0648\u0627\u0647\u0645";
    // The first four keep their joiners: between Persian letters, after a Devanagari sign, and
    // between emoji, with or without a skin tone. The others lose one: between Latin letters, at
    // either end of a name, or between an Arabic and a Latin letter. Of two in a row one is kept.
    const std::vector<std::pair<std::string, std::string>> joined{
        {persian, persian},
        {"\u0915\u094d\u200d\u0937\u093e", "\u0915\u094d\u200d\u0937\u093e"},
        {"\U0001F468\u200d\U0001F469\u200d\U0001F467", "\U0001F468\u200d\U0001F469\u200d\U0001F467"},
        {"\U0001F469\U0001F3FD\u200d\U0001F4BB", "\U0001F469\U0001F3FD\u200d\U0001F4BB"},
        {"Ta\u200dbby", "Tabby"},
        {"\u0645\u06cc\u200c", "\u0645\u06cc"},
        {"\u0645\u200cab", "\u0645ab"},
        {"\u200d\u0645\u06cc\u0645", "\u0645\u06cc\u0645"},
        {"\u0645\u200c\u200c\u06cc", "\u0645\u200c\u06cc"},
    };
    for (const auto& [typed, kept] : joined) EXPECT_EQ(PopupNicknameChange::nameOf(typed), kept) << typed;
    for (const std::string& name : std::vector<std::string>{"\u0645\u062d\u0645\u062f \u0639\u0644\u064a",
                                                            "\u05d3\u05d5\u05d3", persian})
        EXPECT_EQ(PopupNicknameChange::brokenRule(name), "") << name;

    play("tap Ranking\n wait 1\n tap Nickname\n wait 0.5");
    // The field is emptied first, so each attempt sends its own text and not the remains of the
    // one before.
    const auto attempt = [&](std::string_view typed, std::string_view alert) {
        play(fmt::format("tap Field\n erase\n type {}\n tap Confirm\n wait 1\n expect {}\n wait 2.5", typed,
                         alert));
    };
    // Taken breaks no local rule, so this alert shows that the request went out and that the
    // service's refusal reached the player.
    attempt("Taken", "Another player already has that name.");
    for (const auto& [code, alert] :
         std::vector<std::pair<int, std::string_view>>{{1000, "That name cannot be used."},
                                                       {1234, "That name is not allowed."},
                                                       {77, "could not be changed"}}) {
        // Tabby also passes the local rules, so the alert depends on the code alone. 1000 and 1234
        // have their own texts, and 77 falls back to the general one.
        boards().failNext("leaderboard.updateDisplayName", code);
        attempt("Tabby", alert);
    }
    takeErrors();
    EXPECT_EQ(RankSystem::PlayFab_DisplayName(), saved);

    attempt("고양이🐱", "Your name has been changed.");
    EXPECT_EQ(RankSystem::PlayFab_DisplayName(), "고양이🐱");
    EXPECT_FALSE(ui().isOpen<PopupNicknameChange>());
    // Once a day, whatever is typed, and the day ends at local midnight.
    EXPECT_EQ(PopupNicknameChange::brokenRule(""), "Rank_Alert_NicknameChangedToday");
    // 54000 seconds are 15 hours, less than a full day, so the name is free again because the date
    // has changed and not because 24 hours have passed. The same input then reaches the ordinary
    // rules.
    play("shift-clock 54000");
    EXPECT_EQ(PopupNicknameChange::brokenRule(""), "Rank_Alert_EnterNickname");
}

TEST_F(Ranking, ASecondClimbOnTheSameBoardRollsOnInTheSamePopup) {
    boot();
    PopupRankUp::Show("Stage", 10, 8);
    play("wait 1.5\n expect #11 → #9");
    // The second climb starts where the first ended. The popup keeps the place it first showed, so
    // 10 to 8 and 8 to 5 read as one climb from #11 to #6.
    PopupRankUp::Show("Stage", 8, 5);
    play("wait 1.5\n expect #11 → #6");
    // The countdown started again with the second climb.
    play("wait 1.5");
    // Three seconds have passed since the second climb and four and a half since the first. One
    // second more closes the popup.
    EXPECT_TRUE(ui().isOpen<PopupRankUp>());
    play("wait 1");
    EXPECT_FALSE(ui().isOpen<PopupRankUp>());
}

TEST_F(Ranking, RowsShowEachBoardsValue) {
    boot();
    // Ten values make a stage: 10 still belongs to stage 1, and 151 is the first value of stage
    // 16, after 15 times 10. The hunt board counts its waves the same way, so 11 starts 2-1. Zero
    // means nothing cleared yet and shows a dash.
    EXPECT_EQ(User_Info_UI::ClearedStageText(0), "-");
    EXPECT_EQ(User_Info_UI::ClearedStageText(1), "Stage 1-1");
    EXPECT_EQ(User_Info_UI::ClearedStageText(10), "Stage 1-5");
    EXPECT_EQ(User_Info_UI::ClearedStageText(151), "Stage 16-1");
    EXPECT_EQ(User_MonsterRank_Info::ClearedWaveText(1), "Wave 1-1");
    EXPECT_EQ(User_MonsterRank_Info::ClearedWaveText(10), "Wave 1-5");
    EXPECT_EQ(User_MonsterRank_Info::ClearedWaveText(11), "Wave 2-1");
    EXPECT_EQ(User_MonsterRank_Info::ClearedWaveText(0), "-");
}

TEST_F(Ranking, TheBigPopupPlansWhoIsPassed) {
    // The sign-in comes first because the plan finds the player's row by their id, which is put
    // into one of the entries below.
    bootRanked();
    PopupRankUpBig::Show("Boss", 11, 8, {});
    ASSERT_TRUE(player().waitUntil([] { return ui().isOpen<PopupRankUpBig>(); }));
    play("wait 0.1");
    auto& popup = *ui().GetUI<PopupRankUpBig>();

    std::vector<RankSystem::Entry> entries;
    // These are the places after the climb, 5 to 11, with the player fourth in the list at place
    // 8. Just five of them are planned: the one above the player, the player, and the three they
    // passed.
    for (int position = 5; position < 12; ++position)
        entries.push_back(
            {fmt::format("id{}", position), fmt::format("P{}", position), position, 50 - position});
    entries[3].PlayFabId = RankSystem::PlayFab_Id;
    popup.Layout(entries, 11, 8);
    using Plan = PopupRankUpBig::RowPlan;
    const auto slots = [](const std::vector<Plan>& plan) {
        std::vector<std::tuple<int, int, int, int>> moves;
        for (const Plan& row : plan) moves.emplace_back(row.slotFrom, row.slotTo, row.rankFrom, row.rankTo);
        return moves;
    };
    EXPECT_EQ(popup.meSlot(), 1);
    // Above the player stays put; the three passed rows start a slot higher and a place better.
    EXPECT_THAT(slots(popup.plan()),
                ElementsAre(std::tuple(0, 0, 7, 7), std::tuple(1, 2, 8, 9), std::tuple(2, 3, 9, 10),
                            std::tuple(3, 4, 10, 11), std::tuple(4, 1, 11, 8)));
    // The player's row comes last in the plan and in the row set, and it starts in the bottom
    // slot, 4, before it climbs to slot 1.
    EXPECT_EQ(popup.rowSet().back().go->position().y, popup.slotY(4));

    // The first place ends in the top slot, and an arrival rises into its own.
    popup.Layout(std::nullopt, 3, 0);
    EXPECT_EQ(popup.meSlot(), 0);
    // An old place of -1 means the player was not on the board before. Nobody is passed, so no row
    // changes its slot, and the player's own row starts below slot 1 by the rise.
    PopupRankUpBig::Show("Hunt", -1, 4, {});
    play("wait 0.1");
    EXPECT_EQ(popup.meSlot(), 1);
    for (const Plan& row : popup.plan()) EXPECT_EQ(row.slotFrom, row.slotTo);
    EXPECT_EQ(popup.rowSet().back().go->position().y, popup.slotY(1) - PopupRankUpBig::ArrivalRise);
    play("wait 2\n expect Hunt Ranked!");
}

TEST_F(Ranking, TheSideModeBoardShowsOnlyToASignedInPlayer) {
    player();
    for (int level : {40, 31, 25, 22, 19, 14}) boards().seedPlayer("Boss fan", "Ranking_AOS_Boss", level);
    boards().setHiddenReads(0);
    boot();
    // As in bootRanked the prompt is marked as shown, but nobody is signed in yet, so the block
    // has to stay empty although the rankings are unlocked.
    services().settings->setInt(RankSystem::UnlockPromptedKey, 1);
    unlockRanking();
    auto& block =
        instantiate("UI/Rank/BossBoard", *ui().mainParent()).findInChildren<RankBoardBlock>()->node();
    RankBoardBlock& board = block.require<RankBoardBlock>();
    board.ReloadAroundMe();
    play("wait 1");
    EXPECT_FALSE(block.find("Panel")->activeSelf());
    EXPECT_FALSE(block.find("Loading")->activeInHierarchy());

    // Signing in while it shows fills it.
    signIn();
    player().lobby();
    play("wait 2");
    ASSERT_TRUE(block.find("Panel")->activeSelf());
    board.ReloadTop5();
    play("wait 1");
    // Six rivals are seeded and five rows show, so the list is cut at five. The next score, 50,
    // beats the best rival's 40 and puts the player in row 0.
    EXPECT_THAT(shownRows(block), ElementsAre("Boss fan", "Boss fan", "Boss fan", "Boss fan", "Boss fan"));
    RankSystem::SubmitRaw("Boss", 50);
    play("wait 1");
    board.ReloadAroundMe();
    play("wait 1");
    EXPECT_EQ(board.myIndex(), 0);
    EXPECT_TRUE(block.find("Entry0/Mine")->activeSelf());

    // An answer for a board that has gone changes nothing.
    board.ReloadTop5();
    // The block is switched off while the answer is still on its way, and the index from the load
    // before must survive its arrival.
    block.setActive(false);
    play("wait 1");
    EXPECT_EQ(board.myIndex(), 0);
}

TEST_F(Ranking, ASideModeBoardThatIsMissingSaysWhatTheRankingsStillWait) {
    boot();
    services().settings->setInt(RankSystem::UnlockPromptedKey, 1);
    Node& block =
        instantiate("UI/Rank/BossBoard", *ui().mainParent()).findInChildren<RankBoardBlock>()->node();
    // The cases build on each other and must stay in this order. Stage 8 without a rebirth lacks
    // both conditions, the rebirth leaves the stage open, the third step turns that round, and the
    // last meets both, so that the sign-in is what remains.
    const struct {
        const char* progress;
        const char* says;
    } cases[] = {
        {"stage 8 1", "Reach Stage 14 and be reborn once to open."},
        {"rebirths 1", "Opens at Stage 14."},
        {"rebirths 0\n stage 15 1", "Be reborn once to open."},
        {"rebirths 1", "Sign in to use the rankings."},
    };
    for (const auto& [progress, says] : cases) {
        play(std::string(progress) + "\n wait 1");
        block.require<RankBoardBlock>().ReloadAroundMe();
        // Checked without a wait after the reload, as the hint has to be there at once and does
        // not depend on an answer.
        EXPECT_FALSE(block.find("Panel")->activeSelf()) << progress;
        EXPECT_EQ(block.find("NoBoard/Hint")->require<Text>().value(), says) << progress;
    }
}

TEST_F(Ranking, TheFirstUnlockAsksOnceAndAFailedSignInLeavesTheGamePlaying) {
    boot();
    // Unlike bootRanked this leaves the prompt unmarked, so the first return to the lobby after
    // the unlock brings up the account choice.
    play("stage 15 1\n rebirths 1\n wait 12\n lobby\n wait 2");
    ASSERT_TRUE(player().canReach("Choice0"));
    // The prompt asked for an account; the player turns it down.
    play("back\n wait 1");
    EXPECT_EQ(services().settings->getInt(RankSystem::UnlockPromptedKey), 1);
    EXPECT_FALSE(RankSystem::IsUnlockFlowPending());
    EXPECT_FALSE(ui().isOpen<PopupRank>());

    // The rank button asks again; a failed sign-in to the boards tells the player nothing.
    boards().failNext("leaderboard.login", 1);
    // The account itself is accepted here and just the login to the boards fails. The error goes
    // to the log, and the popup stays closed.
    play("tap Ranking\n tap Choice0\n wait 3");
    EXPECT_FALSE(RankSystem::IsLoggedIn());
    EXPECT_FALSE(ui().isOpen<PopupRank>());
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("[Rank] Login failed")));
    // No choice is tapped this time. The account from the last attempt is still signed in, so the
    // button only has to repeat the login to the boards, and then the popup opens.
    play("tap Ranking\n wait 2");
    EXPECT_TRUE(RankSystem::IsLoggedIn());
    EXPECT_TRUE(ui().isOpen<PopupRank>());
}

} // namespace
} // namespace qv
