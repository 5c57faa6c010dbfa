#pragma once

#include "services/leaderboard.h"

#include <deque>
#include <map>
#include <memory>

namespace qv {

struct Services;

// The boards of one title in the data folder, holding the players of this device: an account signs in
// only with the id of the identity that is signed in now. A new score shows only after a few reads, as a
// real service is slow to rank it. Names of 3 to 25 UTF-16 units that no other player holds are taken.
// Faults: "leaderboard.login", "leaderboard.updateDisplayName", "leaderboard.updateStatistic",
// "leaderboard.getLeaderboard", "leaderboard.getLeaderboardAroundPlayer".
class LocalLeaderboard final : public Leaderboard {
public:
    static constexpr int Unreachable = 2, NotSignedIn = 3, NotAuthorized = 4;

    explicit LocalLeaderboard(Services& services);
    ~LocalLeaderboard() override;

    const std::string& titleId() const override { return titleId_; }
    void setTitleId(std::string titleId) override;

    void loginWithCustomId(const LoginRequest& request, std::function<void(LoginResult)> onResult,
                           OnError onError) override;
    bool isLoggedIn() const override { return !session_.empty(); }
    void forgetAllCredentials() override { session_.clear(); }

    void updateDisplayName(const std::string& name, std::function<void(std::string)> onResult,
                           OnError onError) override;
    void updateStatistic(const std::string& statistic, int value, std::function<void()> onResult,
                         OnError onError) override;
    void getLeaderboard(const std::string& statistic, int startPosition, int maxResults, OnEntries onResult,
                        OnError onError) override;
    void getLeaderboardAroundPlayer(const std::string& statistic, int maxResults, OnEntries onResult,
                                    OnError onError) override;

    // The next answer of that call is this error.
    void failNext(const std::string& call, int code);
    // Reads of a board that still miss a new score; 0 shows it at once.
    void setHiddenReads(int reads) { hiddenReads_ = reads; }
    // Another player, for tests and for looking at full boards. Answers their player id.
    std::string seedPlayer(const std::string& name, const std::string& statistic, int value);

private:
    struct Board;

    using Reply = std::function<void(const std::optional<Error>&)>;
    // Answers on a later frame, with an error when the call fails or the work throws one.
    void serve(const std::string& call, std::function<void()> work, Reply reply);

    Board& board();
    void store();

    Services& services_;
    std::string titleId_;
    // The signed-in player's id; empty when signed out.
    std::string session_;
    int hiddenReads_ = 1;
    std::unique_ptr<Board> board_;
    std::map<std::string, std::deque<int>> scriptedErrors_;
};

} // namespace qv
