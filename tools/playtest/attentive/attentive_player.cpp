#include "playtest/attentive/attentive_player.h"

#include "playtest/attentive/guide_follower.h"

#include "game/battle/boulder_manager.h"
#include "game/battle/stage_flow.h"
#include "game/economy/currency_system.h"
#include "game/economy/upgrade_system.h"
#include "game/progress/contents_open_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/ui/ui_system.h"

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

} // namespace

AttentivePlayer::AttentivePlayer(Player& player)
    : player_(player), watching_(player.ticked.subscribe([this] { watchProgress(); })) {}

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
    }
}

// The guide sends a new player into the challenge, whose win waits for a tap.
bool AttentivePlayer::leaveChallenge() {
    return player_.tryTap("SpeedRunWin/Card/Body/Exit");
}

// A sign-in sheet that the game asks for is turned down, like a popup.
bool AttentivePlayer::closePopup() {
    if (!Player::isPopupOnTop() && !player_.findVisible("LocalSheet")) return false;
    player_.back();
    return true;
}

void AttentivePlayer::buyUpgrades() {
    shop(player_, nextUpgrade, CurrencySystem::Money);
}

void AttentivePlayer::run(const Errand& errand) {
    if (errand.nextMove().empty() || !enter(errand.lobbyButton)) return;
    for (int moves = 0; moves < mostPressesInARow && perform(errand.nextMove()); ++moves)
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
    }
    return !move.empty();
}

bool AttentivePlayer::enter(std::string_view lobbyButton) {
    if (!player_.tryTap(lobbyButton)) return false;
    player_.wait(0.3);
    return Player::isPopupOnTop();
}

void AttentivePlayer::leave() {
    for (int closed = 0; closed < mostPopups && closePopup();) ++closed;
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

void AttentivePlayer::rebirth() {
    if (!enter("Rebirth")) return;
    if (perform({{"PlainRebirth"}, {"StartRebirth"}})) player_.wait(ceremonySeconds);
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
