/*
 * Checks the local leaderboard over a scratch folder: who may log in, when a submitted score
 * shows, which entries a read returns and which names are accepted. Requests answer through
 * callbacks while the services are pumped, so a helper sends one, lets settle run the frames and
 * then hands back what arrived. A player signs in to the identity first and to the board second,
 * since the board checks its id against the identity.
 */
#include "services/data_folder.h"
#include "services/identity.h"
#include "services/local/local_accounts.h"
#include "services/local/local_leaderboard.h"
#include "services/local/local_services.h"
#include "services/service_faults.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using Entry = Leaderboard::Entry;
using testing::ElementsAre;

constexpr char stage[] = "Ranking_AOS_Stage";

// The results of one request, once it has answered.
template <class Result>
struct Answer {
    std::optional<Result> result;
    std::optional<Leaderboard::Error> error;

    // The handler holds a pointer to this object, so the Answer must stay where it is until the
    // request has answered. The helpers call settle before they return it.
    auto onResult() {
        return [this](Result value) { result = std::move(value); };
    }
    auto onError() {
        return [this](const Leaderboard::Error& failure) { error = failure; };
    }
};

class LocalLeaderboardTest : public testing::Test {
protected:
    // New services over the same folder, so only what was written to disk carries over. The
    // identity's sign-in is part of that, the board login is not.
    void restart() {
        local = makeLocalServices({.dataDir = folder.path()});
        boards().setTitleId("title");
    }
    LocalLeaderboard& boards() { return dynamic_cast<LocalLeaderboard&>(*local->leaderboard); }

    void settle() {
        for (int frame = 0; frame < 10; ++frame) local->pump(0.1);
    }

    void signInAs(const std::string& name) {
        const LocalAccount account{AccountProvider::Google, name};
        local->identity->signIn({AccountProvider::Google, account.issueToken(), "", ""}, [](auto) {});
        settle();
    }

    Answer<Leaderboard::LoginResult> login(const std::string& customId) {
        Answer<Leaderboard::LoginResult> answer;
        boards().loginWithCustomId({customId, true, true}, answer.onResult(), answer.onError());
        settle();
        return answer;
    }

    // A refused login leaves no result, and value() then throws and ends the test.
    std::string loginAs(const std::string& name) {
        signInAs(name);
        return login("Google:" + name).result.value().playFabId;
    }

    void submit(int value, const std::string& statistic = stage) {
        bool done = false;
        boards().updateStatistic(
            statistic, value, [&] { done = true; }, [](auto&) {});
        settle();
        ASSERT_TRUE(done);
    }

    // Each read counts against the hiding of a new score: by default the first top() after a
    // submit does not show it yet and the second does.
    std::vector<Entry> top(int count = 10) {
        Answer<std::vector<Entry>> answer;
        boards().getLeaderboard(stage, 0, count, answer.onResult(), answer.onError());
        settle();
        return answer.result.value();
    }

    std::vector<Entry> aroundMe(int count) {
        Answer<std::vector<Entry>> answer;
        boards().getLeaderboardAroundPlayer(stage, count, answer.onResult(), answer.onError());
        settle();
        return answer.result.value();
    }

    std::optional<Leaderboard::Error> rename(const std::string& name) {
        Answer<std::string> answer;
        boards().updateDisplayName(name, answer.onResult(), answer.onError());
        settle();
        return answer.error;
    }

    // Declared before local, so it is destroyed after the services that write to it.
    ScratchFolder folder;
    std::unique_ptr<Services> local;
};

// Positions count from 0, and the display name is not compared.
auto entry(const std::string& id, int position, int value) {
    return testing::AllOf(testing::Field(&Entry::PlayFabId, id), testing::Field(&Entry::Position, position),
                          testing::Field(&Entry::StatValue, value));
}

TEST_F(LocalLeaderboardTest, AnAccountOpensOnlyWithTheSignedInIdentitysIdAndOutlivesARestart) {
    restart();
    EXPECT_EQ(login("Google:Mochi").error->code, LocalLeaderboard::NotAuthorized);
    signInAs("Mochi");
    EXPECT_EQ(login("Google:Biscuit").error->code, LocalLeaderboard::NotAuthorized);
    EXPECT_FALSE(boards().isLoggedIn());

    const auto first = login("Google:Mochi");
    ASSERT_TRUE(first.result);
    EXPECT_TRUE(first.result->newlyCreated);
    EXPECT_EQ(first.result->displayName, "");
    EXPECT_FALSE(rename("Mochi Paws"));
    submit(42);

    restart();
    EXPECT_FALSE(boards().isLoggedIn());
    const auto again = login("Google:Mochi");
    EXPECT_FALSE(again.result->newlyCreated);
    EXPECT_EQ(again.result->playFabId, first.result->playFabId);
    EXPECT_EQ(again.result->displayName, "Mochi Paws");
    // A score still hidden stays so across the restart.
    EXPECT_THAT(top(), testing::IsEmpty());
    EXPECT_THAT(top(), ElementsAre(entry(first.result->playFabId, 0, 42)));
    // The file keeps no credential.
    EXPECT_EQ(local->files->read("leaderboard/7469746c65.json")->find("Google:Mochi"), std::string::npos);

    boards().forgetAllCredentials();
    Answer<std::vector<Entry>> signedOut;
    boards().getLeaderboard(stage, 0, 5, signedOut.onResult(), signedOut.onError());
    settle();
    EXPECT_EQ(signedOut.error->code, LocalLeaderboard::NotSignedIn);
}

TEST_F(LocalLeaderboardTest, AScoreKeepsItsMaximumAndShowsAfterTheHiddenReads) {
    restart();
    // A seeded score shows at once, unlike a submitted one. The 900 stands on another board and
    // must not appear on this one.
    const std::string rival = boards().seedPlayer("Rival", stage, 50);
    boards().seedPlayer("Other board", "Ranking_AOS_Boss", 900);
    const std::string me = loginAs("Mochi");

    // A player without a score stands after the others, with 0.
    EXPECT_THAT(aroundMe(5), ElementsAre(entry(rival, 0, 50), entry(me, 1, 0)));
    submit(60);
    EXPECT_THAT(top(), ElementsAre(entry(rival, 0, 50)));
    EXPECT_THAT(top(), ElementsAre(entry(me, 0, 60), entry(rival, 1, 50)));
    // Neither 30 nor an equal 60 changes the best of 60.
    submit(30);
    submit(60);
    boards().setHiddenReads(0);
    EXPECT_THAT(top(), ElementsAre(entry(me, 0, 60), entry(rival, 1, 50)));
    submit(70);
    EXPECT_THAT(top(1), ElementsAre(entry(me, 0, 70)));
}

TEST_F(LocalLeaderboardTest, AroundThePlayerIsAWindowOfPositionsWithTheEarlierOfEqualScoresFirst) {
    restart();
    std::vector<std::string> ids;
    for (int value : {90, 80, 70, 60, 60, 40, 30}) ids.push_back(boards().seedPlayer("P", stage, value));
    const std::string me = loginAs("Mochi");
    boards().setHiddenReads(0);
    // The seeded scores hold positions 0 to 6. A new 60 comes after the two earlier ones, at 5,
    // and moves 40 to 6, so a window of three around the player runs from 4 to 6.
    submit(60);
    const auto around = aroundMe(3);
    EXPECT_THAT(around, ElementsAre(entry(ids[4], 4, 60), entry(me, 5, 60), entry(ids[5], 6, 40)));
    // At the end of the board the window slides back rather than shrink.
    submit(10 * 1000);
    EXPECT_THAT(aroundMe(3), ElementsAre(entry(me, 0, 10000), entry(ids[0], 1, 90), entry(ids[1], 2, 80)));
}

TEST_F(LocalLeaderboardTest, NamesAreCountedInUtf16UnitsAndKeptApart) {
    restart();
    loginAs("Biscuit");
    // Taken by another player, so that "MOCHI" fails later: names that differ only in case count
    // as the same.
    ASSERT_FALSE(rename("Mochi"));
    loginAs("Mochi");
    // Each emoji is two units: 12 of them make 24.
    std::string emoji;
    for (int i = 0; i < 12; ++i) emoji += "\U0001F431";
    // The lengths probe both ends: 2 units are refused and 3 accepted, 25 accepted and 26 refused.
    // The 25 are twelve emoji and one letter.
    const std::vector<std::pair<std::string, int>> cases{
        {"ab", Leaderboard::Error::InvalidParams},
        {"고양이", 0},
        {emoji + "a", 0},
        {emoji + "ab", Leaderboard::Error::InvalidParams},
        {"bad\nline", Leaderboard::Error::InvalidParams},
        {"bad\xff", Leaderboard::Error::InvalidParams},
        {"MOCHI", Leaderboard::Error::NameNotAvailable},
    };
    for (const auto& [name, code] : cases) {
        const auto error = rename(name);
        EXPECT_EQ(error ? error->code : 0, code) << name;
    }
}

TEST_F(LocalLeaderboardTest, ARivalWithBrokenBytesLeavesTheBoardsWritable) {
    restart();
    // Neither 0xff nor 0xfe can occur in UTF-8, so each byte becomes one U+FFFD in the file. The
    // rename below has to save the board with this name on it.
    const std::string rival = boards().seedPlayer("Bad\xff\xfeName", stage, 50);
    loginAs("Mochi");
    EXPECT_FALSE(rename("Mochi Paws"));
    EXPECT_EQ(aroundMe(2).front().PlayFabId, rival);
    // Read as written until a restart, then as the file keeps it.
    EXPECT_EQ(aroundMe(2).front().DisplayName, "Bad\xff\xfeName");
    restart();
    signInAs("Mochi");
    EXPECT_EQ(login("Google:Mochi").result.value().displayName, "Mochi Paws");
    EXPECT_EQ(aroundMe(2).front().DisplayName, "Bad\uFFFD\uFFFDName");
}

TEST_F(LocalLeaderboardTest, ATestCanMakeACallFail) {
    restart();
    signInAs("Mochi");
    // Each fault is used up by one call: failNext gives its own code, Fault::Fail gives
    // Unreachable, and the third login succeeds.
    boards().failNext("leaderboard.login", 1234);
    EXPECT_EQ(login("Google:Mochi").error->code, 1234);
    local->faults->next("leaderboard.login", Fault::Fail);
    EXPECT_EQ(login("Google:Mochi").error->code, LocalLeaderboard::Unreachable);
    EXPECT_TRUE(login("Google:Mochi").result);
}

} // namespace
} // namespace qv
