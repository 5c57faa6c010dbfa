#include "playtest/attentive/attentive_player.h"

#include "playtest/attentive/guide_follower.h"

#include "game/battle/boulder_manager.h"
#include "game/battle/stage_flow.h"
#include "game/battle/stage_progress.h"
#include "game/economy/currency_system.h"
#include "game/economy/upgrade_system.h"
#include "game/modes/boss_manager.h"
#include "game/modes/game_mode_system.h"
#include "game/modes/mine_manager.h"
#include "game/modes/monster_manager.h"
#include "game/modes/speed_run_manager.h"
#include "game/progress/contents_open_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/ui/page_router.h"
#include "game/ui/ui_system.h"
#include "services/local/local_ads.h"

namespace qv {
namespace {

constexpr double glanceSeconds = 1;
// Until a new item has been shown and put away.
constexpr double revealSeconds = 2.6;
constexpr double ceremonySeconds = 6;
// A purse of this many times the price is spent by holding the button.
constexpr int richFactor = 20;
constexpr double holdSeconds = 1;
// Each spell of buying is cut short, so that the rest of the game gets its turn.
constexpr int mostPressesInARow = 60;
constexpr int mostPopups = 4;
// A run that has not begun by then was refused; one that lasts longer is left, keeping what it has won.
constexpr double runStartSeconds = 5, longestRunSeconds = 240, restSeconds = 1800;
constexpr const char* runExits[] = {"PageBoss/Safe/Exit", "PageMonster/Safe/Exit", "PageSpeedRun/Safe/Exit"};
constexpr double interstitialSeconds = localInterstitialSeconds + 2;
constexpr const char* resultBonuses[] = {"BossWin/Card/Body/Bonus", "SpeedRunWin/Card/Body/Bonus",
                                         "MonsterEnd/Card/Body/Bonus", "MineEnd/Card/Body/Bonus"};
// A player who owns the ad removal leaves a win by its Collect, which pays the bonus at once.
constexpr const char* resultExits[] = {
    "BossWin/Card/Body/Exit",      "BossFail/Card/Body/Exit",   "SpeedRunWin/Card/Body/Exit",
    "SpeedRunFail/Card/Body/Exit", "MonsterEnd/Card/Body/Exit", "MonsterFail/Card/Body/Exit",
    "MineEnd/Card/Body/Exit",      "BossWin/Card/Body/NoAds",   "SpeedRunWin/Card/Body/NoAds",
    "MonsterEnd/Card/Body/NoAds",  "MineEnd/Card/Body/NoAds"};

constexpr const char* upgradeButtons[] = {"UpgradePower", "UpgradeSpeed", "UpgradeIncome"};
constexpr const char* rubyButtons[] = {"RubyPower/Buy", "RubyIncome/Buy", "RubySquad/Buy"};

struct Purchase {
    const char* button;
    Vexnum price;
};

std::optional<Purchase> nextUpgrade() {
    std::optional<Purchase> cheapest;
    for (const Upgrade_type type : UpgradeSystem::allTypes)
        if (UpgradeSystem::canAfford(type) &&
            (!cheapest || UpgradeSystem::Price_return(type) < cheapest->price))
            cheapest = {upgradeButtons[static_cast<int>(type)], UpgradeSystem::Price_return(type)};
    return cheapest;
}

// A cat while that leaves half of the rubies, and then whatever is cheapest.
std::optional<Purchase> nextRubyUpgrade() {
    RebirthSystem& rebirth = *RebirthSystem::Sys();
    std::optional<Purchase> cheapest;
    for (const int num : {RebirthSystem::UnitNum, RebirthSystem::DamageNum, RebirthSystem::MoneyNum}) {
        if (!rebirth.canAfford(num)) continue;
        const Purchase purchase{rubyButtons[num], rebirth.GetPrice(num)};
        if (num == RebirthSystem::UnitNum && purchase.price * 2 <= CurrencySystem::Ruby()) return purchase;
        if (!cheapest || purchase.price < cheapest->price) cheapest = purchase;
    }
    return cheapest;
}

void shop(Player& player, std::optional<Purchase> (*next)(), Vexnum (*purse)()) {
    for (int presses = 0; presses < mostPressesInARow; ++presses) {
        const std::optional<Purchase> purchase = next();
        if (!purchase ||
            !player.tryHold(purchase->button, purse() > purchase->price * richFactor ? holdSeconds : 0))
            return;
    }
}

// No run is being entered, played or left.
bool onTheRoad() {
    const auto busy = [](const auto& run) { return run && run->Busy(); };
    return PageRouter::CurrentType == UI_type::Main && GameModeSystem::Current == UI_type::Main &&
           GameModeSystem::Ready() && !busy(Boss_manager::instance()) && !busy(Monster_manager::instance());
}

} // namespace

// A run is worth another go once it was won, or once the squad has reached a new best stage since it was
// lost.
struct AttentivePlayer::SideMode {
    const char* lobbyButton;
    // None for one that is always open.
    std::optional<ContentsOpenType> content;
    // The saved ladder position that a win moves on, and whether the mode is in the scene.
    int (*progress)();
    bool (*present)();
    // A ladder whose steps are the road's stages waits until the road is past the next one.
    bool aheadOfTheRoad = false;
    // A ticketed run is worth it while a ticket is left, whatever the last one paid.
    bool (*hasTicket)() = nullptr;
    int lostAtBest = -1;
    // A run that was still going when it was left waits this long; the road has its turn.
    double restUntil = 0;
};

AttentivePlayer::AttentivePlayer(Player& player, Habits habits)
    : player_(player), habits_(habits), watching_(player.ticked.subscribe([this] { watchProgress(); })) {}

void AttentivePlayer::play(double seconds, Care care) {
    const double end = player_.clock().seconds() + seconds;
    while (player_.clock().seconds() < end - Player::frameSeconds) {
        player_.wait(std::min(glanceSeconds, end - player_.clock().seconds()));
        const bool guided = care == Care::Everything && (GuideFollower::follow(player_) || leaveChallenge());
        if (guided || closePopup()) continue;
        buyUpgrades();
        if (care == Care::UpgradesOnly) continue;
        for (const Errand& errand : errands()) run(errand);
        if (isAtWall()) rebirth();
        spendRubies();
        runSideModes();
    }
}

// The guide sends a new player into the challenge, whose win waits for a tap.
bool AttentivePlayer::leaveChallenge() {
    static constexpr const char* exits[] = {"SpeedRunWin/Card/Body/Exit", "SpeedRunWin/Card/Body/NoAds"};
    return player_.tryTapFirst(exits);
}

// A sign-in sheet that the game asks for is turned down, like a popup.
bool AttentivePlayer::closePopup() {
    if (player_.findVisible("LocalSheet") && !player_.canReach("Choice0")) {
        // A full-screen ad that closes by itself.
        player_.waitUntil([this] { return !player_.findVisible("LocalSheet"); }, interstitialSeconds);
        return true;
    }
    if (!Player::isPopupOnTop() && !player_.findVisible("LocalSheet")) return false;
    player_.back();
    return true;
}

void AttentivePlayer::buyUpgrades() {
    shop(player_, nextUpgrade, CurrencySystem::Money);
}

void AttentivePlayer::run(const Errand& errand) {
    if (errand.nextMove(habits_).empty() || !enter(errand.lobbyButton)) return;
    for (int moves = 0; moves < mostPressesInARow && perform(errand.nextMove(habits_)); ++moves)
        player_.wait(revealSeconds);
    leave();
}

// False when there is no move, or something has come between.
bool AttentivePlayer::perform(const Move& move) {
    for (const Gesture& gesture : move) {
        if (!player_.canReach(gesture.target)) return false;
        if (gesture.destination.empty())
            player_.tap(gesture.target);
        else
            player_.drag(gesture.target, gesture.destination);
        if (gesture.startsAd) watchAd();
    }
    return !move.empty();
}

// True once a popup or a page other than the lobby is up.
bool AttentivePlayer::enter(std::string_view lobbyButton) {
    if (!player_.tryTap(lobbyButton)) return false;
    player_.wait(0.3);
    return !Player::isLobbyOnTop();
}

// Closes the popups and pages that are up, but never leaves a run.
void AttentivePlayer::leave() {
    for (int closed = 0; closed < mostPopups; ++closed) {
        if (closePopup()) continue;
        if (Player::isLobbyOnTop() || !onTheRoad()) return;
        // A page takes the back key as leaving the game, so its own button closes it.
        const UIBase* page = ui().GetLastOpenedUI();
        const std::optional<Vec2> close =
            page && page->closeBtn ? Player::touchPoint(page->closeBtn->node()) : std::nullopt;
        if (!close) return;
        player_.holdAt(*close, 0);
        player_.wait(0.3);
    }
}

// Through to its reward, which the card pays as it closes.
void AttentivePlayer::watchAd() {
    if (!player_.waitUntil([this] { return player_.findVisible("LocalSheet") != nullptr; }, 3)) return;
    player_.wait(localAdSeconds + 0.5);
    player_.tryTap("Choice0");
    player_.wait(0.5);
}

void AttentivePlayer::runSideModes() {
    static SideMode modes[] = {
        {"Challenge", std::nullopt, SpeedRun_manager::Stage_Now,
         [] { return SpeedRun_manager::instance() != nullptr; }, true},
        {"Boss", ContentsOpenType::Boss, Boss_manager::Stage_Now,
         [] { return Boss_manager::instance() != nullptr; }},
        {"Hunt", ContentsOpenType::Monster, Monster_manager::WaveValue,
         [] { return Monster_manager::instance() != nullptr; }},
        {"Mine", ContentsOpenType::Mine, Mine_manager::TicketUse_Count,
         [] { return Mine_manager::instance() != nullptr; }, false,
         [] { return Mine_manager::TicketUse_Count() < Mine_manager::Ticket_MaxCount_return(); }},
    };
    for (SideMode& mode : modes) runSideMode(mode);
}

void AttentivePlayer::runSideMode(SideMode& mode) {
    if (!mode.present() || (mode.content && !ContentsOpenSystem::ContentsOpenCheck(*mode.content))) return;
    const int best = StageProgress::bestStage();
    if (mode.hasTicket ? !mode.hasTicket() : mode.lostAtBest >= best) return;
    if ((mode.aheadOfTheRoad && mode.progress() >= best) || player_.clock().seconds() < mode.restUntil)
        return;
    const int before = mode.progress();
    if (!enter(mode.lobbyButton)) return;
    if (!player_.tryTap("Enter") || !player_.waitUntil([] { return !onTheRoad(); }, runStartSeconds)) {
        mode.lostAtBest = best;
        return leave();
    }
    for (double played = 0; !onTheRoad() && played < longestRunSeconds; played += glanceSeconds) {
        player_.wait(glanceSeconds);
        if (habits_.watchesAds && player_.tryTapFirst(resultBonuses))
            watchAd();
        else
            player_.tryTapFirst(resultExits);
    }
    if (!onTheRoad()) {
        player_.tryTapFirst(runExits);
        mode.restUntil = player_.clock().seconds() + restSeconds;
    }
    for (int taps = 0; taps < mostPopups && !player_.waitUntil(onTheRoad, runStartSeconds); ++taps)
        player_.tryTapFirst(resultExits);
    if (mode.progress() == before) mode.lostAtBest = best;
}

void AttentivePlayer::watchProgress() {
    if (const int reached = StageProgress::Rebirth_Stage_Value_Reached(); reached != reached_) {
        reached_ = reached;
        reachedAt_ = player_.clock().seconds();
        beaten_ = false;
    }
    if (Boulder_manager::instance->flow().baseFailPending()) beaten_ = true;
}

bool AttentivePlayer::isAtWall() const {
    return beaten_ && player_.clock().seconds() - reachedAt_ >= patienceSeconds &&
           ContentsOpenSystem::ContentsOpenCheck(ContentsOpenType::Rebirth) &&
           RebirthSystem::RewardStageReached();
}

// One who watches ads takes the tripled rubies while a boost is left today.
void AttentivePlayer::rebirth() {
    if (!enter("Rebirth")) return;
    const Move move = habits_.watchesAds && RebirthSystem::Sys()->UpgradeRebirth_Able_return()
                          ? Move{{.target = "AdBoost", .startsAd = true}}
                          : Move{{"PlainRebirth"}, {"StartRebirth"}};
    if (perform(move)) player_.wait(ceremonySeconds);
    shop(player_, nextRubyUpgrade, CurrencySystem::Ruby);
    leave();
}

void AttentivePlayer::spendRubies() {
    if (!nextRubyUpgrade() || !ContentsOpenSystem::ContentsOpenCheck(ContentsOpenType::Rebirth)) return;
    if (!enter("Rebirth")) return;
    shop(player_, nextRubyUpgrade, CurrencySystem::Ruby);
    leave();
}

} // namespace qv
