#include "playtest/attentive/errands.h"

#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/fish/fish_system.h"
#include "game/guns/gun_system.h"
#include "game/pets/pet_system.h"
#include "game/progress/contents_open_system.h"
#include "game/progress/daily_check_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/skins/skin_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr int drawPrice = 100;
// A premium catch is worth about five fish of the lowest grade.
constexpr int fishPerCatch = 5;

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
        spent.emplace_back(worthOf(fishPlaces()) * FishSystem::PremiumGachaCost / fishPerCatch, GemUse::Fish);
    if (isOpen(ContentsOpenType::Pet) && game().petSystem().is_EmptySlot_Exist())
        spent.emplace_back(worthOf(petPlaces()) * drawPrice, GemUse::Pet);
    if (isOpen(ContentsOpenType::Skin) && cheapestSkin() >= 0)
        spent.emplace_back(gemsInSkins(), GemUse::Skin);
    return !spent.empty() && std::ranges::min(spent).second == use;
}

Move dailyMove() {
    const DailyCheckSystem& daily = game().dailyCheckSystem();
    if (!daily.HasClaimable()) return {};
    return {{fmt::format("Gift{}", daily.CheckNum() + 1)}};
}

Move gunMove() {
    if (spendsGemsOn(GemUse::Gun, drawPrice)) return {{"Draw"}};
    return tidy(gunPlaces(), RebirthSystem::UnitCount_return(), GunSystem::GradeCount() - 1);
}

Move fishMove() {
    if (!isOpen(ContentsOpenType::Fish)) return {};
    if (FishSystem::FreeGachaCount() < FishSystem::FreeGacha_NoAdCount &&
        !game().fishSystem().IsInventoryFull())
        return {{"DrawFree"}};
    if (spendsGemsOn(GemUse::Fish, FishSystem::PremiumGachaCost)) return {{"DrawPremium"}};
    return tidy(fishPlaces(), 0, FishSystem::MAX_GRADE);
}

Move petMove() {
    if (!isOpen(ContentsOpenType::Pet)) return {};
    if (CurrencySystem::PetCoin() >= PetSystem::DrawCost_PetCoin && game().petSystem().is_EmptySlot_Exist())
        return {{"DrawCoin"}};
    if (spendsGemsOn(GemUse::Pet, drawPrice)) return {{"DrawDia"}};
    return tidy(petPlaces(), PetSystem::equipSlotCount, PetSystem::PetCount - 1);
}

// Leafs through to the skin, whose own card may be scrolled out of sight.
Move skinMove() {
    const int skin = cheapestSkin();
    if (skin < 0 || !spendsGemsOn(GemUse::Skin, game().skinSystem().Price_return(skin))) return {};
    Move move{{"SkinCard0"}};
    move.insert(move.end(), skin, {"NextSkin"});
    move.insert(move.end(), {{"BuySkin"}, {"WearSkin"}});
    return move;
}

} // namespace

const std::vector<Errand>& errands() {
    static const std::vector<Errand> all{
        {"Daily", dailyMove}, {"Guns", gunMove}, {"Fish", fishMove}, {"Pets", petMove}, {"Skins", skinMove}};
    return all;
}

} // namespace qv
