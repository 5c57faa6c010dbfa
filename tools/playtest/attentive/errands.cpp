#include "playtest/attentive/errands.h"

#include "game/ads/buff_system.h"
#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/fish/fish_system.h"
#include "game/guns/gun_system.h"
#include "game/pets/pet_system.h"
#include "game/progress/contents_open_system.h"
#include "game/progress/daily_check_system.h"
#include "game/progress/mission_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/skins/skin_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr int drawPrice = 100;

// One place of a collection: its node while it holds an item, its node as a destination, and -1 or a grade.
struct Place {
    std::string card, frame;
    int grade;
};
using Places = std::vector<Place>;

GameRoot& game() {
    return GameRoot::Instance();
}

bool isOpen(ContentsOpenType content) {
    return ContentsOpenSystem::ContentsOpenCheck(content);
}

Place gridPlace(int index, int grade) {
    return {fmt::format("Card_{}", index), fmt::format("Slot{}", index), grade};
}

// The squad's slots come first. The ad gun arms no cat, so its place counts as empty.
Places gunPlaces() {
    const GunSystem& guns = game().gunSystem();
    Places places;
    for (int slot = 0; int gun : guns.Owned_Gun_list()) {
        const bool owned = gun >= 0 && !guns.Is_AdRewardSlot(slot);
        places.push_back(gridPlace(slot++, owned ? GunSystem::GradeOf(gun) : -1));
    }
    return places;
}

// The equip slots come first.
Places petPlaces() {
    Places places;
    for (int grade : PetSystem::Selected_items()) {
        const std::string seat = fmt::format("Equip{}", places.size());
        places.push_back({seat, seat, grade});
    }
    for (int index = 0; int grade : PetSystem::Owned_Pet_list()) places.push_back(gridPlace(index++, grade));
    return places;
}

Places fishPlaces() {
    Places places;
    for (int index = 0; int grade : FishSystem::Inventory()) places.push_back(gridPlace(index++, grade));
    return places;
}

// Merges a pair, unless that would empty one of the first `inUse` places; else fills those with the best.
Move tidy(const Places& places, int inUse, int topGrade) {
    if (std::ranges::count_if(places, [](const Place& place) { return place.grade >= 0; }) > inUse)
        for (auto into = places.begin(); into != places.end(); ++into) {
            if (into->grade < 0 || into->grade >= topGrade) continue;
            const auto from = std::ranges::find(into + 1, places.end(), into->grade, &Place::grade);
            if (from != places.end()) return {{from->card, into->frame}};
        }
    if (inUse == 0) return {};
    const auto reserve = places.begin() + inUse;
    const auto weakest = std::ranges::min_element(places.begin(), reserve, {}, &Place::grade);
    const auto best = std::ranges::max_element(reserve, places.end(), {}, &Place::grade);
    if (best == places.end() || best->grade <= weakest->grade) return {};
    return {{best->card, weakest->frame}};
}

// In items of the lowest grade.
double worthOf(const Places& places) {
    double worth = 0;
    for (const Place& place : places) worth += place.grade < 0 ? 0 : std::exp2(place.grade);
    return worth;
}

// -1 once all are owned.
int cheapestSkin() {
    const SkinSystem& skins = game().skinSystem();
    int cheapest = -1;
    for (int skin = 0; skin < SkinSystem::SkinCount; ++skin)
        if (!skins.is_Unlock(skin) &&
            (cheapest < 0 || skins.Price_return(skin) < skins.Price_return(cheapest)))
            cheapest = skin;
    return cheapest;
}

double gemsInSkins() {
    const SkinSystem& skins = game().skinSystem();
    double gems = 0;
    for (int skin = 0; skin < SkinSystem::SkinCount; ++skin)
        if (skins.is_Unlock(skin)) gems += skins.Price_return(skin);
    return gems;
}

// What a premium catch is worth on average, in fish of the lowest grade: it lands a grade above a free one.
// A roll past the chances keeps the base grade.
double fishPerCatch() {
    double worth = 0, left = 100;
    for (int step = 0; const float chance : game().fishSystem().GachaChances) {
        worth += chance / 100 * std::exp2(1 + step++);
        left -= chance;
    }
    return worth + std::max(0.0, left) / 100 * 2;
}

using GemUse = CurrencySystem::DiaUse_Type;

// Gems are saved up for whichever open collection has had the fewest so far.
bool spendsGemsOn(GemUse use, int price) {
    if (CurrencySystem::Dia() < price) return false;
    std::vector<std::pair<double, GemUse>> spent;
    // Every cat comes with a gun.
    if (game().gunSystem().is_EmptySlot_Exist())
        spent.emplace_back((worthOf(gunPlaces()) - RebirthSystem::UnitCount_return()) * drawPrice,
                           GemUse::Gun);
    if (isOpen(ContentsOpenType::Fish) && !game().fishSystem().IsInventoryFull())
        spent.emplace_back(worthOf(fishPlaces()) * FishSystem::PremiumGachaCost() / fishPerCatch(),
                           GemUse::Fish);
    if (isOpen(ContentsOpenType::Pet) && game().petSystem().is_EmptySlot_Exist())
        spent.emplace_back(worthOf(petPlaces()) * drawPrice, GemUse::Pet);
    if (isOpen(ContentsOpenType::Skin) && cheapestSkin() >= 0)
        spent.emplace_back(gemsInSkins(), GemUse::Skin);
    return !spent.empty() && std::ranges::min(spent).second == use;
}

// Today's cleared missions, then the pass's open slots in order. A VIP mission or slot is left, and so is a
// slot that costs an ad unless ads are welcome; the slots after it then wait too. Once every slot is claimed,
// the page asks for the next season before anything else.
Move missionMove(const Habits& habits) {
    const MissionSystem& missions = game().missionSystem();
    if (missions.is_All_Reward_Get_return()) return {{"NewSeasonForced/Panel/Start"}};
    for (const Mission_info& mission : missions.Mission_list)
        if (!mission.is_VIP_Mission && missions.Mission_Status_return(mission) == RewardStatus_Type::GetAble)
            return {{fmt::format("MissionRow{}/Pay/Claim", mission.index)}};
    const int lv = missions.First_Unclaimed_Reward_Lv_return();
    if (lv < 0 || missions.Reward_Status_return(Reward_Degree::Normal, lv) != RewardStatus_Type::GetAble)
        return {};
    const bool ad = MissionSystem::is_AD_Reward(Reward_Degree::Normal, lv);
    if (ad && !habits.watchesAds) return {};
    return {{.target = fmt::format("PassSlot{}/Normal", lv), .startsAd = ad}};
}

// Only for one who watches ads: a buff running out is renewed.
Move buffMove(const Habits& habits) {
    if (!habits.watchesAds) return {};
    for (const auto& [type, row] :
         {std::pair{AD_Type::Money_Buff, "MoneyBuff"}, {AD_Type::Power_Buff, "PowerBuff"}})
        if (const float left = BuffSystem::GetBuffRemainingTime(type); left >= 0 && left < 60)
            return {{.target = fmt::format("{}/Watch", row), .startsAd = true}};
    return {};
}

Move dailyMove(const Habits&) {
    const DailyCheckSystem& daily = game().dailyCheckSystem();
    if (!daily.HasClaimable()) return {};
    return {{fmt::format("Gift{}", daily.CheckNum() + 1)}};
}

// One who watches ads takes the gun that a merge offers for one.
Move gunMove(const Habits& habits) {
    const GunSystem& guns = game().gunSystem();
    if (habits.watchesAds && guns.AD_Gun_RemainSec() > 0)
        return {{.target = fmt::format("Card_{}", guns.AD_Gun_SlotIndex()), .startsAd = true}};
    if (spendsGemsOn(GemUse::Gun, drawPrice)) return {{"Draw"}};
    return tidy(gunPlaces(), RebirthSystem::UnitCount_return(), GunSystem::GradeCount() - 1);
}

Move fishMove(const Habits& habits) {
    if (!isOpen(ContentsOpenType::Fish)) return {};
    const int freeDraws =
        habits.watchesAds ? FishSystem::FreeGacha_MaxCount() : FishSystem::FreeGacha_NoAdCount();
    if (const int used = FishSystem::FreeGachaCount();
        used < freeDraws && !game().fishSystem().IsInventoryFull())
        return {{.target = "DrawFree", .startsAd = used >= FishSystem::FreeGacha_NoAdCount()}};
    if (spendsGemsOn(GemUse::Fish, FishSystem::PremiumGachaCost())) return {{"DrawPremium"}};
    return tidy(fishPlaces(), 0, FishSystem::MAX_GRADE());
}

Move petMove(const Habits&) {
    if (!isOpen(ContentsOpenType::Pet)) return {};
    if (CurrencySystem::PetCoin() >= PetSystem::DrawCost_PetCoin && game().petSystem().is_EmptySlot_Exist())
        return {{"DrawCoin"}};
    if (spendsGemsOn(GemUse::Pet, drawPrice)) return {{"DrawDia"}};
    return tidy(petPlaces(), PetSystem::equipSlotCount, PetSystem::PetCount - 1);
}

// Leafs through to the skin, whose own card may be scrolled out of sight.
Move skinMove(const Habits&) {
    const int skin = cheapestSkin();
    if (skin < 0 || !spendsGemsOn(GemUse::Skin, game().skinSystem().Price_return(skin))) return {};
    Move move{{"SkinCard0"}};
    move.insert(move.end(), skin, {"NextSkin"});
    move.insert(move.end(), {{"BuySkin"}, {"WearSkin"}});
    return move;
}

} // namespace

const std::vector<Errand>& errands() {
    static const std::vector<Errand> all{{"Daily", dailyMove}, {"Missions", missionMove}, {"Buffs", buffMove},
                                         {"Guns", gunMove},    {"Fish", fishMove},        {"Pets", petMove},
                                         {"Skins", skinMove}};
    return all;
}

} // namespace qv
