#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// The leaderboard service: accounts by custom id, a display name each, and statistics ranked per title.
// Every request answers on a later frame, through exactly one of its two callbacks.
class Leaderboard {
public:
    struct Error {
        // The codes that the game tells apart; a provider may answer any other.
        static constexpr int InvalidParams = 1000, NameNotAvailable = 1058, ProfaneDisplayName = 1234;

        int code = 0;
        // For the log. It never holds the custom id.
        std::string report;
    };

    struct LoginRequest {
        // The whole credential: never log or show it.
        std::string customId;
        bool createAccount = false;
        bool showDisplayName = false;
    };
    struct LoginResult {
        std::string playFabId;
        bool newlyCreated = false;
        // Present when the profile was asked for; empty when the account has no name yet.
        std::optional<std::string> displayName;
    };

    struct Entry {
        std::string PlayFabId, DisplayName;
        // 0-based.
        int Position = 0;
        int StatValue = 0;
    };

    using OnError = std::function<void(const Error&)>;
    using OnEntries = std::function<void(std::vector<Entry>)>;

    virtual ~Leaderboard() = default;

    virtual const std::string& titleId() const = 0;
    virtual void setTitleId(std::string titleId) = 0;

    virtual void loginWithCustomId(const LoginRequest& request, std::function<void(LoginResult)> onResult,
                                   OnError onError) = 0;
    virtual bool isLoggedIn() const = 0;
    // Signs out at once.
    virtual void forgetAllCredentials() = 0;

    // Answers with the name as the service now holds it.
    virtual void updateDisplayName(const std::string& name, std::function<void(std::string)> onResult,
                                   OnError onError) = 0;
    // The statistic keeps the larger of its value and the new one.
    virtual void updateStatistic(const std::string& statistic, int value, std::function<void()> onResult,
                                 OnError onError) = 0;
    virtual void getLeaderboard(const std::string& statistic, int startPosition, int maxResults,
                                OnEntries onResult, OnError onError) = 0;
    // The signed-in player appears with value 0 while they have no score.
    virtual void getLeaderboardAroundPlayer(const std::string& statistic, int maxResults, OnEntries onResult,
                                            OnError onError) = 0;
};

} // namespace qv
