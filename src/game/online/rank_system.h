#pragma once

#include "base/date.h"
#include "base/event.h"
#include "engine/motion/step.h"
#include "services/leaderboard.h"

#include <map>
#include <optional>

namespace qv {

// One big rank-up waiting for the end of a side run.
struct PendingRankUp {
    bool valid = false;
    std::string type;
    int oldRank = -1, newRank = -1;
};

// The game's side of the three leaderboards: the sign-in, scores and the rank checks after them, the loads
// behind the ranking screens, display names, and the flows of the rank button and of the first unlock.
// Positions are 0-based, -1 for none; a shown rank is a position + 1.
class RankSystem {
public:
    enum class RankUpStyle { Toast, Big };

    using PendingRankUp = qv::PendingRankUp;

    using Entry = Leaderboard::Entry;
    using Entries = std::optional<std::vector<Entry>>;
    using OnEntries = std::function<void(Entries)>;
    using OnEntry = std::function<void(std::optional<Entry>)>;

    static constexpr char STAGE_TYPE[] = "Stage", BOSS_TYPE[] = "Boss", HUNT_TYPE[] = "Hunt";
    static constexpr char UnlockPromptedKey[] = "Rank_UnlockPrompted";
    static constexpr char DEFAULT_NAME_PREFIX[] = "User_";
    static constexpr double RankCheckDelay = 0.5, RankCheckRetryDelay = 1.0;
    static constexpr int RankCheckMaxRetry = 2;

    // The service's id of the signed-in account; empty when signed out.
    static inline std::string PlayFab_Id;
    // Local time of the last change in this run; never, at first.
    static inline DateTime Nickname_Change_Date;
    // True after a sign-in, false after a failed one or a sign-out.
    static inline Event<bool> OnLoginStateChanged;
    // Board, old position, new position.
    static inline Event<const std::string&, int, int> OnRankImproved;

    void Init();

    // From the configuration; empty turns ranking off.
    static std::string PLAYFAB_TITLE_ID();
    static bool IsAvailable() { return !PLAYFAB_TITLE_ID().empty(); }
    static std::string GetStatName(std::string_view type);

    static void OnLoginUserChanged(const std::string& uid);
    static void Login();
    static void Logout();
    static bool IsLoggedIn();
    static bool IsRankUnlocked();
    static bool IsRankingReady() { return IsAvailable() && IsRankUnlocked() && IsLoggedIn(); }
    static bool IsRankButtonVisible();

    // The saved name as the service last confirmed it; empty before the boot has completed.
    static std::string PlayFab_DisplayName();
    static void setPlayFab_DisplayName(const std::string& name);

    static bool CanSubmit(std::string_view what);
    static void SubmitScore(bool announce);
    static void SubmitBossScore(int bossStage);
    static void SubmitMonsterScore(int waveValue);
    static void Submit(const std::string& type, int value, bool announce, RankUpStyle style);
    static void SubmitRaw(const std::string& type, int value, Callback onSuccess = {},
                          Callback onFailed = {});
    static void RankCheckBegin() { ++_rankCheckRunning; }
    static void RankCheckEnd() { _rankCheckRunning = std::max(0, _rankCheckRunning - 1); }
    static int RankChecksRunning() { return _rankCheckRunning; }
    static void PresentRankUp(const std::string& type, int oldRank, int newRank, RankUpStyle style);
    static const PendingRankUp& PendingBig() { return _pendingBig; }
    // Shows a held big rank-up, waiting a little for checks under way, and then runs onDone.
    static void FlushPendingRankUp(float rewardDelay, Callback onDone);
    static void BeginHuntRankSession();
    static void EndHuntRankSession();

    static void LoadBoard(const std::string& type, int count, bool aroundMe, OnEntries cb);
    static void LoadStageLeaderboard(OnEntries cb) { LoadBoard(STAGE_TYPE, 30, false, std::move(cb)); }
    static void LoadAroundMeLeaderboard(OnEntries cb) { LoadBoard(STAGE_TYPE, 30, true, std::move(cb)); }
    static void LoadMyStageRank(OnEntry cb) { LoadMyEntry(STAGE_TYPE, std::move(cb)); }
    static void LoadBossTop5(OnEntries cb) { LoadBoard(BOSS_TYPE, 5, false, std::move(cb)); }
    static void LoadBossAroundMe(OnEntries cb) { LoadBoard(BOSS_TYPE, 5, true, std::move(cb)); }
    static void LoadMonsterTop5(OnEntries cb) { LoadBoard(HUNT_TYPE, 5, false, std::move(cb)); }
    static void LoadMonsterAroundMe(OnEntries cb) { LoadBoard(HUNT_TYPE, 5, true, std::move(cb)); }
    static void LoadAroundMe(const std::string& type, int count, OnEntries cb) {
        LoadBoard(type, count, true, std::move(cb));
    }
    static void LoadMyEntry(const std::string& type, OnEntry cb);

    static void OpenRankPopup();
    static void Reload();
    static void ReloadUIIfOpen();
    static void LoginThenOpenRank(Callback onFinished);
    // The lobby's rank button.
    static void OpenOrLogin();
    static bool IsUnlockFlowPending();
    static bool NeedsUnlockFlow();
    static void TryRunUnlockFlow();

    static std::string MakeDefaultDisplayName();
    static void EnsureDisplayName(const std::optional<std::string>& serverName);
    static void PushDefaultDisplayName(const std::string& name, int attempt);
    static void ChangeNickname(const std::string& newName, Callback onSuccess,
                               std::function<void(std::string)> onFailure);
    static std::string GetNicknameErrorMessage(const Leaderboard::Error& error);

private:
    static Step CheckRankUp(std::string type, int value, int oldRank, RankUpStyle style, int attempt);
    static Step flush(float rewardDelay, Callback onDone);
    static void PrimeStageBestThenSubmit();
    static Leaderboard& client();

    static inline bool _loginInFlight = false;
    // Whose identity the leaderboard session, or the sign-in under way, belongs to.
    static inline std::string sessionUser_;
    static inline bool _unlockFlowRunning = false, _openFlowRunning = false;
    static inline std::map<std::string, int> _serverBest;
    static inline int _rankCheckRunning = 0;
    static inline PendingRankUp _pendingBig;
    static inline int _huntBaseRank = -1;
    static inline bool _huntBaseValid = false;
    static inline Subscription userChanged_;
};

} // namespace qv
