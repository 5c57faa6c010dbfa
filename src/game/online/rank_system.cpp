/*
 * Carries one player's ranking session from sign-in to the rank-up display. A successful Login
 * settles the display name, primes the known stage best and submits the stage score quietly.
 * Scores pass CanSubmit, then Submit, then SubmitRaw; an announced one reads the position before
 * sending and again in CheckRankUp. A climb is either shown as a toast or held in _pendingBig
 * until FlushPendingRankUp. The state is static and most work ends in callbacks that may come late
 * or twice, so flags are set before a request goes out and answers are checked on arrival.
 */
#include "game/online/rank_system.h"

#include "base/log.h"
#include "base/random.h"
#include "engine/scene/time.h"
#include "game/battle/boulder_manager.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/boot/service_config.h"
#include "game/online/ks_platform_login_prop.h"
#include "game/online/popup_rank.h"
#include "game/online/popup_rank_up.h"
#include "game/online/popup_rank_up_big.h"
#include "game/progress/contents_open_system.h"
#include "game/progress/tutorial_system.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/settings/setting_system.h"
#include "game/tables/localize.h"
#include "game/ui/ui_system.h"
#include "services/services.h"
#include "services/stored_settings.h"

namespace qv {
namespace {

// A service may answer twice; the second answer is dropped.
template <class F>
auto once(F callback) {
    // Copies of the returned callable share this slot, so the success and failure handlers of
    // LoadBoard spend one answer between them. The callback is moved out and the slot emptied
    // before it runs, so a second call made from inside it finds nothing.
    auto pending = std::make_shared<std::optional<F>>(std::move(callback));
    return [pending](auto&&... args) {
        if (!*pending) return;
        F run = std::move(**pending);
        pending->reset();
        run(std::forward<decltype(args)>(args)...);
    };
}

} // namespace

void RankSystem::Init() {
    // Setting it now also shows a missing configuration in the log at boot, not at the first score.
    if (hasServices() && client().titleId().empty()) client().setTitleId(PLAYFAB_TITLE_ID());
    userChanged_ = KsPlatformLoginProp::OnLoginUserChanged.subscribe(&RankSystem::OnLoginUserChanged);
}

// Needs services with a leaderboard, which is dereferenced unchecked. The title id is filled in on
// demand, so callers don't depend on Init having set it.
Leaderboard& RankSystem::client() {
    Leaderboard& leaderboard = *services().leaderboard;
    if (leaderboard.titleId().empty()) leaderboard.setTitleId(PLAYFAB_TITLE_ID());
    return leaderboard;
}

std::string RankSystem::PLAYFAB_TITLE_ID() {
    return ServiceConfig::get().leaderboardTitleId;
}

// "Stage" becomes "Ranking_AOS_Stage". Only the service gets the long name; _serverBest,
// OnRankImproved and the popups use the short type.
std::string RankSystem::GetStatName(std::string_view type) {
    return fmt::format("Ranking_AOS_{}", type);
}

// An empty uid is ignored here; ending a session is left to Logout.
void RankSystem::OnLoginUserChanged(const std::string& uid) {
    if (!uid.empty()) Login();
}

void RankSystem::Login() {
    if (!IsAvailable()) {
        logWarning("[Rank] Login skipped: ranking disabled (PlayFab TitleId not set).");
        return;
    }
    const std::string user = KsPlatformLoginProp::UserID();
    // A session of another identity would send this player's scores and name to that account.
    if ((IsLoggedIn() || _loginInFlight) && !user.empty() && user != sessionUser_) Logout();
    // After a change of user, Logout has cleared the session and the in-flight flag, so the call
    // goes on to a new sign-in. A repeated call for the same user stops here.
    if (!GameRoot::LoadComplete() || IsLoggedIn() || _loginInFlight) return;
    if (user.empty()) {
        logInfo("[Rank] Login skipped: no Firebase user (offline/guest).");
        return;
    }

    // Both are set before the request, because the answer is judged against sessionUser_ and
    // further Login calls are held off by the flag.
    _loginInFlight = true;
    sessionUser_ = user;
    const Leaderboard::LoginRequest request{.customId = user, .createAccount = true, .showDisplayName = true};
    const auto answered = std::make_shared<bool>(false);
    // True for a second answer, or for one whose user is no longer the session's. If A's request
    // is pending when B signs in, sessionUser_ is B and A's late answer is turned away.
    const auto stale = [answered, user] { return std::exchange(*answered, true) || user != sessionUser_; };
    client().loginWithCustomId(
        request,
        [stale](const Leaderboard::LoginResult& result) {
            if (stale()) {
                // Signed out while it was under way: the service must not keep this session.
                if (sessionUser_.empty() && !_loginInFlight) client().forgetAllCredentials();
                return;
            }
            // The flag and the id are settled before the event is raised, so listeners see a
            // finished sign-in.
            _loginInFlight = false;
            PlayFab_Id = result.playFabId;
            EnsureDisplayName(result.displayName);
            logInfo("[Rank] Login success: {0} (newly created: {1})", result.playFabId, result.newlyCreated);
            OnLoginStateChanged.raise(true);
            PrimeStageBestThenSubmit();
            ReloadUIIfOpen();
        },
        [stale](const Leaderboard::Error& error) {
            // A stale failure must leave the flag alone, as it may belong to a newer sign-in.
            if (stale()) return;
            _loginInFlight = false;
            logError("[Rank] Login failed: {}", error.report);
            OnLoginStateChanged.raise(false);
        });
}

// Clearing sessionUser_ makes a pending sign-in answer stale. _serverBest has to go too: the bests
// belong to the account, and an old 50 would make Submit skip the next account's 20. Login also
// calls this to switch users, so listeners hear false then as well.
void RankSystem::Logout() {
    if (hasServices()) client().forgetAllCredentials();
    PlayFab_Id.clear();
    sessionUser_.clear();
    _loginInFlight = false;
    _serverBest.clear();
    logInfo("[Rank] Logged out (credentials forgotten)");
    OnLoginStateChanged.raise(false);
}

bool RankSystem::IsLoggedIn() {
    // The order matters: client() dereferences the leaderboard, so its existence is tested first.
    return hasServices() && services().leaderboard && IsAvailable() && client().isLoggedIn();
}

bool RankSystem::IsRankUnlocked() {
    return ContentsOpenSystem::ContentsOpenCheck(ContentsOpenType::Rank);
}

bool RankSystem::IsRankButtonVisible() {
    return GameRoot::GetInstance() && GameRoot::LoadComplete() && IsAvailable() && IsRankUnlocked();
}

std::string RankSystem::PlayFab_DisplayName() {
    if (!GameRoot::LoadComplete()) return "";
    return UserDataSystem::Get<SystemDataModel>().PlayfabDisplayName.value_or("");
}

// Changes the model only; callers follow with SaveGame to write it out.
void RankSystem::setPlayFab_DisplayName(const std::string& name) {
    if (GameRoot::LoadComplete()) UserDataSystem::Get<SystemDataModel>().PlayfabDisplayName = name;
}

// The gate for the public score calls; Submit and SubmitRaw don't repeat it. `what` only names the
// caller in the log. Without a GameRoot the tutorial test is passed over.
bool RankSystem::CanSubmit(std::string_view what) {
    if (!IsAvailable()) {
        logWarning("[Rank] {} blocked.", what);
        return false;
    }
    if (!IsLoggedIn()) {
        logWarning("[Rank] {} skipped: not logged in.", what);
        return false;
    }
    if (GameRoot* root = GameRoot::GetInstance(); root && !root->tutorialSystem().IsCleared()) {
        logInfo("[Rank] {} skipped: tutorial not cleared.", what);
        return false;
    }
    return true;
}

void RankSystem::SubmitScore(bool announce) {
    if (!CanSubmit("SubmitScore")) return;
    if (!Boulder_manager::Active()) {
        logWarning("[Rank] SubmitScore skipped: Boulder_manager not ready.");
        return;
    }
    // The best stage is read at the moment of the call, so the submission after sign-in also sends
    // progress made while signed out.
    Submit(STAGE_TYPE, Boulder_manager::instance->Stage_Value_Max(), announce, RankUpStyle::Toast);
}

void RankSystem::SubmitBossScore(int bossStage) {
    // The Big style keeps a climb in _pendingBig, so it appears only when FlushPendingRankUp is
    // called.
    if (CanSubmit("SubmitBossScore")) Submit(BOSS_TYPE, bossStage, true, RankUpStyle::Big);
}

void RankSystem::SubmitMonsterScore(int waveValue) {
    // Sent unannounced, so the style has no effect here. The climb is measured over the whole run
    // by BeginHuntRankSession and EndHuntRankSession.
    if (CanSubmit("SubmitMonsterScore")) Submit(HUNT_TYPE, waveValue, false, RankUpStyle::Big);
}

void RankSystem::Submit(const std::string& type, int value, bool announce, RankUpStyle style) {
    // With a known best of 40, both 35 and 40 are skipped and 41 is sent. A type without an entry
    // goes through; sign-in primes only the stage board, the others learn their best from accepted
    // submissions.
    if (const auto best = _serverBest.find(type); best != _serverBest.end() && best->second >= value) {
        logInfo("[Rank] Submit[{0}] skipped: {1} ≤ 이미 올라간 {2}", type, value, best->second);
        return;
    }
    if (!announce) return SubmitRaw(type, value);

    // Opened before the first load so that flush can see a check under way. Each outcome must
    // close it once: no baseline, a failed submission, or the end of CheckRankUp.
    RankCheckBegin();
    // The old position must be read before the score is sent, since the submission may change it.
    LoadMyEntry(type, [type, value, style](std::optional<Entry> before) {
        // A failed load also arrives as an empty entry. The score is still sent, but without a
        // baseline no climb is shown. Position 0 is a real rank, first place, so -1 stands for
        // none.
        const bool baseline = before && before->StatValue > 0;
        const int oldRank = baseline ? before->Position : -1;
        SubmitRaw(
            type, value,
            [type, value, style, baseline, oldRank] {
                GameRoot* root = GameRoot::GetInstance();
                if (baseline && root) {
                    root->start(CheckRankUp(type, value, oldRank, style, 0));
                } else {
                    // A first score on a board is no climb.
                    logInfo("[Rank] Enter[{}] — 첫 기록, 연출 생략", type);
                    RankCheckEnd();
                }
            },
            RankCheckEnd);
    });
}

void RankSystem::SubmitRaw(const std::string& type, int value, Callback onSuccess, Callback onFailed) {
    const std::string statistic = GetStatName(type);
    logInfo("[Rank] Submit → [{0}]: {1}", statistic, value);
    // Shared by both handlers, so the first answer of either kind wins. A second one would close
    // the caller's rank check twice.
    const auto finish = std::make_shared<bool>(false);
    client().updateStatistic(
        statistic, value,
        [=] {
            if (std::exchange(*finish, true)) return;
            // Answers may arrive out of order: if 15 is confirmed before 12, the best stays 15. A
            // type not yet in the map starts from 0.
            _serverBest[type] = std::max(_serverBest[type], value);
            logInfo("[Rank] Submitted [{0}] = {1}", type, value);
            if (onSuccess) onSuccess();
        },
        [=](const Leaderboard::Error& error) {
            if (std::exchange(*finish, true)) return;
            logError("[Rank] Submit [{}] failed: {}", statistic, error.report);
            if (onFailed) onFailed();
        });
}

// Reads the position until the new score shows, at most three times.
Step RankSystem::CheckRankUp(std::string type, int value, int oldRank, RankUpStyle style, int attempt) {
    // The first read comes half a second after the confirmed submission, each later one a second
    // after an answer that lacked the score.
    co_await realSeconds(attempt == 0 ? RankCheckDelay : RankCheckRetryDelay);
    // Shared, as the answer may come after this step has been stopped.
    const auto answer = std::make_shared<std::optional<std::optional<Entry>>>();
    // The outer optional says that an answer came, the inner one whether it holds an entry. A
    // failed load therefore ends the wait too.
    LoadMyEntry(type, [answer](std::optional<Entry> entry) { *answer = std::move(entry); });
    const auto answered = [answer] { return answer->has_value(); };
    co_await until(answered);

    const std::optional<Entry>& entry = **answer;
    // After sending 41, an entry of 38 is still the old one and leads to another read. A higher
    // value is accepted as well, since a later submission may have overtaken this one.
    if (entry && entry->StatValue >= value) {
        logInfo("[Rank] MyRank[{0}] {1} → {2}", type, oldRank + 1, entry->Position + 1);
        // A smaller position is better: from 7 to 4 is a climb, logged as 8 → 5. An equal or
        // larger one ends the check without a display.
        if (entry->Position < oldRank) PresentRankUp(type, oldRank, entry->Position, style);
        RankCheckEnd();
    } else if (GameRoot* root = GameRoot::GetInstance(); root && attempt < RankCheckMaxRetry) {
        // The open check passes to the next step, so RankCheckEnd is not called here. Attempts run
        // 0, 1, 2.
        root->start(CheckRankUp(type, value, oldRank, style, attempt + 1));
    } else {
        RankCheckEnd();
    }
}

void RankSystem::PresentRankUp(const std::string& type, int oldRank, int newRank, RankUpStyle style) {
    // Listeners hear of the climb at once in both styles. The held slot has room for one, so a
    // later big climb replaces an earlier one.
    OnRankImproved.raise(type, oldRank, newRank);
    if (style == RankUpStyle::Toast)
        PopupRankUp::Show(type, oldRank, newRank);
    else
        _pendingBig = {true, type, oldRank, newRank};
}

void RankSystem::FlushPendingRankUp(float rewardDelay, Callback onDone) {
    GameRoot* root = GameRoot::GetInstance();
    // Without a root no step can run; onDone is called straight away and a held rank-up stays
    // held.
    if (!root) {
        if (onDone) onDone();
        return;
    }
    root->start(flush(rewardDelay, std::move(onDone)));
}

Step RankSystem::flush(float rewardDelay, Callback onDone) {
    co_await realSeconds(rewardDelay);
    double waited = 0;
    // A running check may still fill the slot, so the slot is looked at again each frame, until no
    // check runs or the waited time reaches 2.5. onDone is either handed to the popup or run after
    // the loop, not both.
    while (true) {
        if (_pendingBig.valid) {
            // Emptied before showing, so the next flush can't show the same climb again.
            const PendingRankUp shown = std::exchange(_pendingBig, {});
            PopupRankUpBig::Show(shown.type, shown.oldRank, shown.newRank, std::move(onDone));
            co_return;
        }
        if (_rankCheckRunning <= 0 || waited >= 2.5) break;
        waited += Time::unscaledDelta();
        co_await nextFrame();
    }
    if (onDone) onDone();
}

void RankSystem::BeginHuntRankSession() {
    // Stays false until the position arrives; a run that ends sooner has nothing to compare and
    // shows no climb.
    _huntBaseValid = false;
    _huntBaseRank = -1;
    if (!IsAvailable() || !IsLoggedIn()) return;
    LoadMyEntry(HUNT_TYPE, [](std::optional<Entry> entry) {
        _huntBaseValid = true;
        _huntBaseRank = entry && entry->StatValue > 0 ? entry->Position : -1;
    });
}

void RankSystem::EndHuntRankSession() {
    if (!_huntBaseValid) return;
    // Taking the baseline and clearing the flag makes a second call for the same run return early.
    const int baseline = std::exchange(_huntBaseRank, -1);
    _huntBaseValid = false;
    if (baseline < 0 || !IsAvailable() || !IsLoggedIn()) return;
    // Lets a flush at the end of the run wait for this load.
    RankCheckBegin();
    LoadMyEntry(HUNT_TYPE, [baseline](std::optional<Entry> entry) {
        if (entry) {
            logInfo("[Rank] Hunt session rank {0} → {1}", baseline + 1, entry->Position + 1);
            if (entry->Position < baseline)
                PresentRankUp(HUNT_TYPE, baseline, entry->Position, RankUpStyle::Big);
        }
        RankCheckEnd();
    });
}

void RankSystem::LoadBoard(const std::string& type, int count, bool aroundMe, OnEntries cb) {
    // Wrapped before the first return, so every path answers at most once. An empty optional means
    // blocked or failed, an empty list a board without rows. The blocked answer comes before this
    // call returns, so callers must have their state ready.
    cb = once(std::move(cb));
    if (!IsAvailable() || !IsLoggedIn()) {
        logWarning("[Rank] Load[{}] blocked or not logged in.", type);
        return cb(std::nullopt);
    }
    const std::string statistic = GetStatName(type);
    logInfo("[Rank] Load{} ← [{}]", aroundMe ? "AroundMe" : "Top", statistic);
    const auto failed = [cb, statistic, aroundMe](const Leaderboard::Error& error) {
        logError("[Rank] {} [{}] failed: {}", aroundMe ? "AroundMe" : "Leaderboard", statistic, error.report);
        cb(std::nullopt);
    };
    const auto answered = [cb](std::vector<Entry> entries) { cb(std::move(entries)); };
    if (aroundMe)
        client().getLeaderboardAroundPlayer(statistic, count, answered, failed);
    else
        client().getLeaderboard(statistic, 0, count, answered, failed);
}

void RankSystem::LoadMyEntry(const std::string& type, OnEntry cb) {
    // One entry around the player is the player's own. Failure and an empty list both become an
    // empty optional.
    LoadBoard(type, 1, true, [cb](Entries entries) {
        cb(entries && !entries->empty() ? std::optional(entries->front()) : std::nullopt);
    });
}

void RankSystem::PrimeStageBestThenSubmit() {
    LoadMyEntry(STAGE_TYPE, [](std::optional<Entry> entry) {
        // Known before the submission, so an unchanged stage score isn't sent again. If the load
        // fails, the score is sent anyway.
        if (entry && entry->StatValue > 0) _serverBest[STAGE_TYPE] = entry->StatValue;
        SubmitScore(false);
    });
}

void RankSystem::OpenRankPopup() {
    logInfo("[Rank] Open PopupRank");
    if (UISystem::exists()) ui().OpenUI<PopupRank>();
}

void RankSystem::Reload() {
    if (!UISystem::exists()) return;
    if (PopupRank* popup = ui().GetUI<PopupRank>(); popup && popup->node().activeSelf())
        popup->ReloadTop30();
    else
        OpenRankPopup();
}

// Unlike Reload, opens nothing when the popup is absent or hidden, so answers arriving in the
// background don't bring it up.
void RankSystem::ReloadUIIfOpen() {
    if (!UISystem::exists()) return;
    if (PopupRank* popup = ui().GetUI<PopupRank>(); popup && popup->node().activeInHierarchy()) Reload();
}

void RankSystem::LoginThenOpenRank(Callback onFinished) {
    if (IsLoggedIn()) {
        if (onFinished) onFinished();
        return OpenRankPopup();
    }
    // Held through a shared pointer so the handler can end its own subscription from inside.
    auto handler = std::make_shared<Subscription>();
    *handler = OnLoginStateChanged.subscribe([handler, onFinished](bool loggedIn) {
        // Moved to a local, the subscription ends with this call, so one result is heard. It also
        // leaves *handler empty, which the test after Login relies on.
        const Subscription ending = std::move(*handler);
        if (onFinished) onFinished();
        if (loggedIn)
            OpenRankPopup();
        else
            logWarning("[Rank] PlayFab login failed");
    });
    Login();
    // Login can return without raising the event, for instance when no user is signed in. The
    // subscription is then dropped and onFinished run here; an empty *handler means the event has
    // already done so.
    if (!IsLoggedIn() && !_loginInFlight && *handler) {
        *handler = {};
        if (onFinished) onFinished();
    }
}

void RankSystem::OpenOrLogin() {
    if (!IsAvailable()) return;
    if (IsLoggedIn()) return Reload();
    // Further presses are ignored while the login dialog or the sign-in is under way. The flag is
    // released on decline or through onFinished.
    if (_openFlowRunning || !GameRoot::GetInstance()) return;
    _openFlowRunning = true;
    SettingSystem::RequireLogin(
        [](bool signedIn) {
            if (signedIn) return LoginThenOpenRank([] { _openFlowRunning = false; });
            _openFlowRunning = false;
            logInfo("[Rank] Open flow: login declined");
        },
        true);
}

bool RankSystem::IsUnlockFlowPending() {
    return !_unlockFlowRunning && GameRoot::LoadComplete() && IsAvailable() && IsRankUnlocked() &&
           services().settings->getInt(UnlockPromptedKey, 0) == 0;
}

bool RankSystem::NeedsUnlockFlow() {
    // A pending flow waits until the automatic login has settled, so a player about to be signed
    // in isn't asked to log in.
    return IsUnlockFlowPending() && KsPlatformLoginProp::AutoLoginSettled() && !_loginInFlight;
}

void RankSystem::TryRunUnlockFlow() {
    if (!NeedsUnlockFlow() || !GameRoot::GetInstance()) return;
    _unlockFlowRunning = true;
    // Whatever comes of it, the prompt never runs again.
    services().settings->setInt(UnlockPromptedKey, 1);
    logInfo("[Rank] Unlock flow: begin");
    if (IsLoggedIn()) {
        _unlockFlowRunning = false;
        return OpenRankPopup();
    }
    SettingSystem::RequireLogin(
        [](bool signedIn) {
            _unlockFlowRunning = false;
            if (signedIn)
                LoginThenOpenRank({});
            else
                logInfo("[Rank] Unlock flow: login declined");
        },
        true);
}

std::string RankSystem::MakeDefaultDisplayName() {
    // The bounds keep the number at eight digits, as in User_48210377. Uniqueness isn't checked
    // here; PushDefaultDisplayName tries another name when one is taken.
    return fmt::format("{}{}", DEFAULT_NAME_PREFIX, Random::range(10000000, 99999999));
}

void RankSystem::EnsureDisplayName(const std::optional<std::string>& serverName) {
    // The service's name wins over the saved one. The saved name is sent only when the service has
    // none, and a generated one only when both are empty. Equal names cause no save.
    const std::string saved = PlayFab_DisplayName();
    if (!serverName || serverName->empty())
        return PushDefaultDisplayName(saved.empty() ? MakeDefaultDisplayName() : saved, 0);
    if (*serverName != saved) {
        setPlayFab_DisplayName(*serverName);
        Gamemanager::SaveGame();
    }
}

void RankSystem::PushDefaultDisplayName(const std::string& name, int attempt) {
    // A taken name, even a saved one, is replaced by a generated one. Attempts 0, 1 and 2 may each
    // lead to another, so at most four names are tried.
    client().updateDisplayName(name, once([](std::string confirmed) {
                                   setPlayFab_DisplayName(confirmed);
                                   Gamemanager::SaveGame();
                                   logInfo("[Rank] Default nickname set: {}", confirmed);
                                   ReloadUIIfOpen();
                               }),
                               once([attempt](const Leaderboard::Error& error) {
                                   if (error.code == Leaderboard::Error::NameNotAvailable && attempt <= 2)
                                       return PushDefaultDisplayName(MakeDefaultDisplayName(), attempt + 1);
                                   logError("[Rank] Default nickname failed: {}", error.report);
                               }));
}

void RankSystem::ChangeNickname(const std::string& newName, Callback onSuccess,
                                std::function<void(std::string)> onFailure) {
    // onFailure must be set, as it is called unchecked; onSuccess may be empty.
    if (!IsLoggedIn()) return onFailure(localize("Rank_Alert_NotLoggedIn"));
    client().updateDisplayName(newName, once([onSuccess](std::string confirmed) {
                                   setPlayFab_DisplayName(confirmed);
                                   // Set only once the service has accepted the name, so a refused
                                   // change doesn't count as one.
                                   Nickname_Change_Date = Time::localNow();
                                   Gamemanager::SaveGame();
                                   logInfo("[Rank] Nickname changed: {}", confirmed);
                                   if (onSuccess) onSuccess();
                               }),
                               once([onFailure](const Leaderboard::Error& error) {
                                   logError("[Rank] Nickname change failed: {}", error.report);
                                   onFailure(GetNicknameErrorMessage(error));
                               }));
}

std::string RankSystem::GetNicknameErrorMessage(const Leaderboard::Error& error) {
    switch (error.code) {
    case Leaderboard::Error::InvalidParams: return localize("Rank_Alert_NicknameInvalidFormat");
    case Leaderboard::Error::NameNotAvailable: return localize("Rank_Alert_NicknameInUse");
    case Leaderboard::Error::ProfaneDisplayName: return localize("Rank_Alert_NicknameProfane");
    default: return localize("Rank_Alert_NicknameChangeFailed");
    }
}

} // namespace qv
