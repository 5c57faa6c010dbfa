/*
 * Plays a leaderboard service on one JSON file per title. A request wraps its work in a lambda and
 * gives it to serve, which runs it when the fault service answers and turns what it throws into an
 * error for the caller. The work gets the board from board(), which loads it on first use, changes
 * it in memory and writes it back whole through store(). Signing in sets the session that the
 * score and name requests need, so it comes first, and a change of title drops both the board and
 * the session.
 */
#include "services/local/local_leaderboard.h"

#include "base/json_depth.h"
#include "base/log.h"
#include "base/utf8.h"
#include "services/crypto.h"
#include "services/data_folder.h"
#include "services/device.h"
#include "services/identity.h"
#include "services/service_faults.h"
#include "services/services.h"

#include <nlohmann/json.hpp>

namespace qv {
namespace {

using nlohmann::json;

constexpr double roundTripSeconds = 0.3;
constexpr size_t shortestName = 3, longestName = 25;

// Thrown to end a piece of work with a chosen error code. serve catches it apart from
// std::exception, whose kinds carry no code and end as Unreachable.
struct Refusal {
    Leaderboard::Error error;
};

[[noreturn]] void refuse(int code, std::string report) {
    throw Refusal{{code, std::move(report)}};
}

struct Score {
    int value = 0;
    // A higher value that reads do not show yet.
    int pending = 0;
    // Reads that will still miss the pending value; it has a meaning only while pending is not 0.
    int hiddenReads = 0;
    // When the shown value was reached: of two equal values the earlier ranks higher.
    std::int64_t reached = 0;
};

struct Player {
    std::string id;
    // A hash of the custom id, so that the file holds no credential. Empty for a seeded player.
    std::string account;
    std::string name;
    std::map<std::string, Score> scores;
};

// Folds the letters A to Z only: "ANNA" and "Anna" become equal, while "É" and "é" stay different.
// The bytes of longer UTF-8 sequences lie outside that range and pass unchanged.
std::string foldCase(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

} // namespace

// The content of one title's file. Players stand in the order in which they were added. A pointer
// or reference to one holds only until the next add, which may move the whole vector.
struct LocalLeaderboard::Board {
    std::vector<Player> players;
    // Rises by one for each score that starts to show, so it orders equal values without a wall
    // clock. It is saved, as otherwise new scores would rank before older ones after a restart.
    std::int64_t clock = 0;

    Player* find(std::string_view id) {
        const auto found = std::ranges::find(players, id, &Player::id);
        return found == players.end() ? nullptr : &*found;
    }

    Player& add(std::string account) {
        Player& player = players.emplace_back();
        // Eight random bytes give an id of 16 hexadecimal digits, put in capitals by the loop
        // below.
        player.id = toHex(secureRandomBytes(8));
        for (char& c : player.id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        player.account = std::move(account);
        return player;
    }

    // A read brings each hidden score one read nearer to showing.
    void read(const std::string& statistic) {
        for (Player& player : players) {
            const auto score = player.scores.find(statistic);
            if (score == player.scores.end() || score->second.pending == 0) continue;
            // The count is tested before it is lowered. With hiddenReads at 1 the first read finds
            // 1 and leaves 0, so the score stays hidden; the second finds 0 and shows it.
            if (Score& held = score->second; held.hiddenReads-- <= 0) {
                held.value = std::exchange(held.pending, 0);
                // When one read reveals several scores, they get their places in time by the order
                // of the players.
                held.reached = ++clock;
            }
        }
    }

    struct Ranked {
        const Player* player;
        int value;
    };

    // The entries point into players, so the result must be used before another player is added.
    std::vector<Ranked> ranking(const std::string& statistic) const {
        std::vector<std::pair<Ranked, std::int64_t>> shown;
        // reached is 0 until a first value shows, which keeps a player whose only score is still
        // pending out of the ranking.
        for (const Player& player : players)
            if (const auto score = player.scores.find(statistic);
                score != player.scores.end() && score->second.reached > 0)
                shown.push_back({{&player, score->second.value}, score->second.reached});
        std::ranges::stable_sort(shown, [](const auto& a, const auto& b) {
            // Sorts by value downwards, then by reached upwards: 60 stands first, then a 50
            // reached at 3, then a 50 reached at 7.
            return a.first.value != b.first.value ? a.first.value > b.first.value : a.second < b.second;
        });
        std::vector<Ranked> ranked;
        for (const auto& [entry, reached] : shown) ranked.push_back(entry);
        return ranked;
    }

    json save() const {
        json saved = {{"clock", clock}, {"players", json::array()}};
        for (const Player& player : players) {
            json scores = json::object();
            for (const auto& [statistic, score] : player.scores)
                scores[statistic] = {{"value", score.value},
                                     {"pending", score.pending},
                                     {"hiddenReads", score.hiddenReads},
                                     {"reached", score.reached}};
            saved["players"].push_back(
                {{"id", player.id}, {"account", player.account}, {"name", player.name}, {"scores", scores}});
        }
        return saved;
    }

    // A missing key or a value of the wrong type throws, and the half-filled board is dropped with
    // it. board() takes over the result only after load has returned.
    static Board load(const json& saved) {
        Board board;
        board.clock = saved.at("clock").get<std::int64_t>();
        for (const json& stored : saved.at("players")) {
            Player& player = board.players.emplace_back();
            player.id = stored.at("id").get<std::string>();
            player.account = stored.at("account").get<std::string>();
            player.name = stored.at("name").get<std::string>();
            for (const auto& [statistic, score] : stored.at("scores").items())
                player.scores[statistic] = {score.at("value").get<int>(), score.at("pending").get<int>(),
                                            score.at("hiddenReads").get<int>(),
                                            score.at("reached").get<std::int64_t>()};
        }
        return board;
    }
};

LocalLeaderboard::LocalLeaderboard(Services& services) : services_(services) {}

LocalLeaderboard::~LocalLeaderboard() = default;

void LocalLeaderboard::setTitleId(std::string titleId) {
    // Setting the same title again keeps the player signed in and the board loaded.
    if (titleId == titleId_) return;
    titleId_ = std::move(titleId);
    // Both belong to the old title: the session is the id of a player on its board. board() loads
    // the new title's file when it is next needed.
    board_.reset();
    session_.clear();
}

// The reference stays valid until the title changes. The file name holds the title id in
// hexadecimal, so that no character in it can act as part of a path.
LocalLeaderboard::Board& LocalLeaderboard::board() {
    if (titleId_.empty()) refuse(Error::InvalidParams, "no title id is set");
    if (board_) return *board_;
    const std::string file = fmt::format("leaderboard/{}.json", toHex(titleId_));
    board_ = std::make_unique<Board>();
    // A title without a file starts with an empty board, and the file appears at the first
    // store().
    if (const auto text = services_.files->read(file)) {
        try {
            refuseDeepJson(*text, file);
            *board_ = Board::load(json::parse(*text));
        } catch (const std::exception& error) {
            // Kept aside rather than overwritten, so that nothing is lost.
            logWarning("[Leaderboard] {} is unreadable ({}); the boards start again", file, error.what());
            // This frees the name, so the next store() begins a new file beside the damaged one.
            services_.files->move(file, file + ".damaged");
        }
    }
    return *board_;
}

// Writes through board_ directly, so the caller must have gone through board() before.
void LocalLeaderboard::store() {
    // A seeded name may hold broken bytes: it is written with U+FFFD rather than stop every later write.
    services_.files->write(fmt::format("leaderboard/{}.json", toHex(titleId_)),
                           board_->save().dump(1, ' ', false, json::error_handler_t::replace));
}

// Runs the work inside the fault service's answer and then calls reply, with an empty optional for
// success. The work may throw, but must not call the caller's callbacks itself.
void LocalLeaderboard::serve(const std::string& call, std::function<void()> work, Reply reply) {
    services_.faults->answer(
        call,
        [this, call, work = std::move(work), reply = std::move(reply)](Outcome outcome) {
            std::optional<Error> error;
            try {
                // A scripted error goes before the outcome and the network and is used up by the
                // attempt. With two codes queued, the next two requests of that name fail and the
                // third runs as usual.
                if (auto& scripted = scriptedErrors_[call]; !scripted.empty()) {
                    const int code = scripted.front();
                    scripted.pop_front();
                    refuse(code, fmt::format("error {}", code));
                }
                // Refused before the work starts, so the board and the session stay untouched.
                if (outcome != Outcome::Succeeded || !services_.device->networkReachable())
                    refuse(Unreachable, "the service could not be reached");
                work();
            } catch (const Refusal& refusal) {
                error = refusal.error;
            } catch (const std::exception& failure) {
                // Other failures, such as a file that cannot be written, reach the caller as an
                // unreachable service with the reason as the report.
                error = Error{Unreachable, failure.what()};
            }
            // Stands outside the try, so an exception from the caller's callback is not taken for
            // a failure of the request.
            reply(error);
        },
        roundTripSeconds);
}

void LocalLeaderboard::loginWithCustomId(const LoginRequest& request,
                                         std::function<void(LoginResult)> onResult, OnError onError) {
    // Shared, because the work fills it and the reply reads it from two separate lambdas; a copy
    // captured by each would leave the reply with an empty result.
    auto result = std::make_shared<LoginResult>();
    const auto work = [this, request, result] {
        const auto user = services_.identity->currentUser();
        if (!user || request.customId.empty() || user->UserId != request.customId)
            refuse(NotAuthorized, "the id is not that of the signed-in user");
        Board& boards = board();
        const std::string account = sha256Hex(request.customId);
        // Seeded players have an empty account, which no hash equals, so a login cannot find one
        // of them.
        auto found = std::ranges::find(boards.players, account, &Player::account);
        if (found == boards.players.end()) {
            if (!request.createAccount) refuse(NotAuthorized, "no such account");
            boards.add(account);
            store();
            // add may have moved the vector, so the iterator is taken again, at the player just
            // appended.
            found = std::prev(boards.players.end());
            result->newlyCreated = true;
        }
        result->playFabId = found->id;
        if (request.showDisplayName) result->displayName = found->name;
        // Set last, so that a new account whose store() throws does not become the session.
        session_ = found->id;
    };
    serve("leaderboard.login", work, [onResult, onError, result](const std::optional<Error>& error) {
        error ? onError(*error) : onResult(*result);
    });
}

void LocalLeaderboard::updateDisplayName(const std::string& name, std::function<void(std::string)> onResult,
                                         OnError onError) {
    const auto work = [this, name] {
        // The test of the session comes first, so a signed-out caller does not load the board. A
        // session whose player is not on the board counts as signed out too.
        Player* player = session_.empty() ? nullptr : board().find(session_);
        if (!player) refuse(NotSignedIn, "not signed in");
        // Counts UTF-16 units, not characters: one emoji beyond the basic plane counts 2 and is
        // too short, two of them count 4 and pass.
        const size_t length = utf16Length(name);
        // The name is compared with its own filtered and trimmed forms, so an unsuitable name is
        // refused rather than quietly changed.
        if (length < shortestName || length > longestName || displayableName(name) != name ||
            trimUnicode(name) != name)
            refuse(Error::InvalidParams, "the name is not valid");
        // The player's own entry is left out, so that "anna" can become "Anna".
        for (const Player& other : board().players)
            if (&other != player && foldCase(other.name) == foldCase(name))
                refuse(Error::NameNotAvailable, "the name is taken");
        player->name = name;
        store();
    };
    serve("leaderboard.updateDisplayName", work,
          [onResult, onError, name](const std::optional<Error>& error) {
              error ? onError(*error) : onResult(name);
          });
}

void LocalLeaderboard::updateStatistic(const std::string& statistic, int value,
                                       std::function<void()> onResult, OnError onError) {
    const auto work = [this, statistic, value] {
        Player* player = session_.empty() ? nullptr : board().find(session_);
        if (!player) refuse(NotSignedIn, "not signed in");
        // Creates an empty score on first use. As it starts from 0, a first value of 0 or less
        // counts as no improvement.
        Score& score = player->scores[statistic];
        // Only a new best is kept. With 40 shown and 55 pending, a 50 is dropped, and the caller
        // still hears of success.
        if (value <= std::max(score.value, score.pending)) return;
        if (hiddenReads_ > 0) {
            // The shown value stays as it is meanwhile. A better score that arrives during the
            // wait replaces the pending one and starts the count again.
            score.pending = value;
            score.hiddenReads = hiddenReads_;
        } else {
            // Shows at once and drops any pending value, which this one exceeds.
            score = {value, 0, 0, ++board_->clock};
        }
        store();
    };
    serve("leaderboard.updateStatistic", work,
          [onResult, onError](const std::optional<Error>& error) { error ? onError(*error) : onResult(); });
}

void LocalLeaderboard::getLeaderboard(const std::string& statistic, int startPosition, int maxResults,
                                      OnEntries onResult, OnError onError) {
    auto entries = std::make_shared<std::vector<Entry>>();
    const auto work = [this, statistic, startPosition, maxResults, entries] {
        if (session_.empty()) refuse(NotSignedIn, "not signed in");
        if (startPosition < 0 || maxResults < 1 || maxResults > 100)
            refuse(Error::InvalidParams, "bad range");
        // Counted before the ranking is made, so a score whose wait ends with this read is already
        // in the answer. Storing it keeps the count across a restart.
        board().read(statistic);
        store();
        const auto ranked = board_->ranking(statistic);
        // Positions start at 0: a start of 2 with 3 results gives positions 2, 3 and 4. A start
        // beyond the last entry succeeds with an empty list.
        for (int position = startPosition;
             position < std::ssize(ranked) && position < startPosition + maxResults; ++position)
            entries->push_back({ranked[position].player->id, ranked[position].player->name, position,
                                ranked[position].value});
    };
    serve("leaderboard.getLeaderboard", work,
          [onResult, onError, entries](const std::optional<Error>& error) {
              error ? onError(*error) : onResult(std::move(*entries));
          });
}

void LocalLeaderboard::getLeaderboardAroundPlayer(const std::string& statistic, int maxResults,
                                                  OnEntries onResult, OnError onError) {
    auto entries = std::make_shared<std::vector<Entry>>();
    const auto work = [this, statistic, maxResults, entries] {
        Player* me = session_.empty() ? nullptr : board().find(session_);
        if (!me) refuse(NotSignedIn, "not signed in");
        if (maxResults < 1 || maxResults > 100) refuse(Error::InvalidParams, "bad range");
        board().read(statistic);
        store();
        auto ranked = board_->ranking(statistic);
        // Finds the player by address, which works because nothing since board().find has added a
        // player.
        auto mine = std::ranges::find(ranked, me, &Board::Ranked::player);
        // Without a score the player stands after everyone who has one.
        if (mine == ranked.end()) mine = ranked.insert(ranked.end(), {me, 0});
        const int count = static_cast<int>(ranked.size());
        const int at = static_cast<int>(mine - ranked.begin());
        // Centres the window on the player and then moves it inside the board. With 10 entries and
        // 5 wanted, position 4 gives 2 to 6, position 9 gives 5 to 9 and position 0 gives 0 to 4.
        // On a board shorter than maxResults the second term is negative and the window starts at
        // 0.
        const int first = std::max(0, std::min(at - maxResults / 2, count - maxResults));
        for (int position = first; position < count && position < first + maxResults; ++position)
            entries->push_back({ranked[position].player->id, ranked[position].player->name, position,
                                ranked[position].value});
    };
    serve("leaderboard.getLeaderboardAroundPlayer", work,
          [onResult, onError, entries](const std::optional<Error>& error) {
              error ? onError(*error) : onResult(std::move(*entries));
          });
}

// Works at once and outside serve, so a missing title id throws straight to the caller. The name
// is not checked against the rules for players, and the score shows without waiting for reads.
std::string LocalLeaderboard::seedPlayer(const std::string& name, const std::string& statistic, int value) {
    Board& boards = board();
    Player& player = boards.add("");
    player.name = name;
    player.scores[statistic] = {value, 0, 0, ++boards.clock};
    store();
    return player.id;
}

} // namespace qv
