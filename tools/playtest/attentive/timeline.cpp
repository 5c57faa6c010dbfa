/*
 * Samples the game's state as the player ticks and writes a line for each value that differs from
 * the one before. Gems are counted on every tick and the rest is read on every sixth frame. Values
 * pass through noteChange(), which remembers the last one under each event name, while marks and
 * lost rounds go straight to note(). The constructor already takes a first look, so the game's
 * systems must be up before a Timeline is made.
 */
#include "playtest/attentive/timeline.h"

#include "game/adventure/relic_system.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/stage_flow.h"
#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/economy/upgrade_system.h"
#include "game/fish/fish_system.h"
#include "game/guns/gun_system.h"
#include "game/modes/boss_manager.h"
#include "game/modes/monster_manager.h"
#include "game/modes/speed_run_manager.h"
#include "game/pets/pet_system.h"
#include "game/progress/contents_open_system.h"
#include "game/progress/mission_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/skins/skin_system.h"
#include "game/ui/page_router.h"

#include <ranges>

namespace qv {
namespace {

// A value that changes and changes back between two looks leaves no line.
constexpr int framesPerLook = 6;
constexpr int levelsPerStage = 5;
// The position in this list gives the ContentsOpenType, with the first name standing for value 1.
// An entry added or moved must keep to the enum's order, or the events after it report the wrong
// content.
constexpr const char* contentEvents[] = {"open-Rebirth",   "open-Mine", "open-Fish",
                                         "open-Boss",      "open-Pet",  "open-Monster",
                                         "open-Adventure", "open-Skin", "open-Rank"};

// The last digit is the round within the stage and the rest is the stage: 23 gives 2 * 5 + 3 = 13.
// The division has to come first, as it drops the last digit.
int roundOf(int stageValue) {
    return stageValue / 10 * levelsPerStage + stageValue % 10;
}

// On the track that everyone has.
int passSlotsClaimed() {
    const MissionSystem& missions = GameRoot::Instance().missionSystem();
    int claimed = 0;
    // A slot that is ready but not yet taken is GetAble, not Get, and adds nothing.
    for (int lv = 0; lv < MissionSystem::RewardSlotCount; ++lv)
        claimed += missions.Reward_Status_return(Reward_Degree::Normal, lv) == RewardStatus_Type::Get;
    return claimed;
}

} // namespace

// The gems held now are the baseline, so they count as neither earned nor spent. The callback
// holds this object's address, and observing_ is the last member, so everything the callback
// touches is set before it can run.
Timeline::Timeline(Player& player, const std::string& file)
    : player_(player), file_(file), start_(player.clock().seconds()), gems_(CurrencySystem::Dia()),
      observing_(player.ticked.subscribe([this] {
          // Comes before the look, so that the gem totals written there include this frame.
          countGems();
          if (Time::frameCount() % framesPerLook == 0) observe();
      })) {
    if (!file_) fail("cannot write {}", file);
    // Records the state at the start: each value that is not 0 gets its line here.
    observe();
}

void Timeline::observe() {
    const int round = roundOf(StageProgress::currentStageValue());
    const bool falling = Boulder_manager::instance->flow().baseFailPending();
    // The exchange must stand on the left, where it runs on every look. Behind the other test it
    // would never set the flag back to false, and a second loss would go unnoticed. A loss that
    // stays pending over many looks gives one line.
    if (!std::exchange(houseFalling_, falling) && falling) note("lost", round);
    noteChange("rebirths", RebirthSystem::Rebirth_Count());
    noteChange("round", round);
    noteChange("best", roundOf(StageProgress::Stage_Value_Max()));

    noteChange("power", UpgradeSystem::Lv_return(Upgrade_type::Power));
    noteChange("speed", UpgradeSystem::Lv_return(Upgrade_type::AtkSpeed));
    noteChange("income", UpgradeSystem::Lv_return(Upgrade_type::Money));
    noteChange("ruby-power", RebirthSystem::Sys()->GetLv(RebirthSystem::DamageNum));
    noteChange("ruby-income", RebirthSystem::Sys()->GetLv(RebirthSystem::MoneyNum));
    noteChange("cats", RebirthSystem::UnitCount_return());

    // Each value is 0 or 1, so a content that is still closed writes nothing until it opens.
    for (int content = 1; const char* event : contentEvents)
        noteChange(event, ContentsOpenSystem::ContentsOpenCheck(static_cast<ContentsOpenType>(content++)));
    observeCollections();

    noteChange("mode", static_cast<int>(PageRouter::CurrentType));
    noteChange("pass-level", MissionSystem::RewardLv_Safe());
    noteChange("pass-claimed", passSlotsClaimed());
    noteChange("challenge", SpeedRun_manager::Stage_Now());
    noteChange("boss", Boss_manager::Stage_Now());
    // Wave and level are folded into one number, so that a step in either shows up as one event.
    noteChange("hunt",
               Monster_manager::Wave_Now() * Monster_manager::LevelsPerWave + Monster_manager::Lv_Now());
    noteChange("gems-earned", gemsEarned_);
    noteChange("gems-spent", gemsSpent_);
}

// Each frame, so that a draw and a reward in one look are both counted.
void Timeline::countGems() {
    // Sees only the net change of a frame: from 500 gems, a draw for 100 and a reward of 30 within
    // one frame count as 70 spent.
    const int gems = CurrencySystem::Dia();
    (gems > gems_ ? gemsEarned_ : gemsSpent_) += std::abs(gems - gems_);
    gems_ = gems;
}

void Timeline::mark(std::string_view event, int value) {
    // Written even when the value repeats, unlike what goes through noteChange().
    note(event, value);
}

void Timeline::observeCollections() {
    // Only as many guns as there are cats are looked at, from the front of the list, so a better
    // gun further back does not raise the grade.
    int topGrade = 0;
    for (const int gun : GameRoot::Instance().gunSystem().Owned_Gun_list() |
                             std::views::take(RebirthSystem::UnitCount_return()))
        topGrade = std::max(topGrade, GunSystem::GradeOf(gun));
    noteChange("gun-grade", topGrade);
    // An empty list gives -1. That differs from the 0 that events start from, so having no item is
    // written once as -1.
    const auto best = [](const auto& grades) { return grades.empty() ? -1 : std::ranges::max(grades); };
    noteChange("pet-grade", std::max(best(PetSystem::Selected_items()), best(PetSystem::Owned_Pet_list())));
    noteChange("fish-grade", best(FishSystem::Inventory()));
    const SkinSystem& skins = GameRoot::Instance().skinSystem();
    int owned = 0;
    for (int skin = 0; skin < SkinSystem::SkinCount; ++skin) owned += skins.is_Unlock(skin);
    noteChange("skins", owned);
    noteChange("relics", static_cast<int>(std::ranges::count(RelicSystem::Data().Relics, true,
                                                             &RelicDataModel::IsUnlock)));
    noteChange("fish-damage", FishSystem::GetTotalDamage());
    // A total of 100 becomes 0 and so writes no line at the start, while 130 is written as 30. The
    // skins' damage below is treated the same way.
    noteChange("pet-money", PetSystem::Pet_Money_Accum() - 100);
    noteChange("skin-damage", SkinSystem::Damage_Accum() - 100);
}

void Timeline::note(std::string_view event, int value) {
    // Flushed line by line, so that a run that breaks off keeps what it has written so far.
    file_ << fmt::format("{:.1f}\t{}\t{}\n", player_.clock().seconds() - start_, event, value) << std::flush;
}

// Everything starts from 0.
void Timeline::noteChange(std::string_view event, int value) {
    // A first value of 0 therefore writes nothing. The values 0, 3, 3, 0 give two lines, 3 and 0.
    auto last = last_.find(event);
    if (last == last_.end()) last = last_.emplace(event, 0).first;
    if (std::exchange(last->second, value) != value) note(event, value);
}

} // namespace qv
