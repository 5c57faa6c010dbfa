/*
 * Runs the hunt from one snake to the next: it works out a level's health, spawns the snake, pays
 * for the kill, saves the progress and starts the following level after a pause. The snake reports
 * back through two callbacks, one for its death and one for reaching the floor. Wave and level
 * live in the saved progression data, counted from 0, while the coins of the current run are kept
 * here. A run ends by failing or giving up; both go through SideResult::EndRun, stop the pending
 * steps and then show the result. Releasing the run puts the overlays and the snake back for the
 * next one.
 */
#include "game/modes/monster_manager.h"

#include "engine/ui/pointer.h"
#include "engine/ui/text.h"
#include "game/battle/stage_balance.h"
#include "game/boot/atlas_manager.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/economy/ad_reward_balance.h"
#include "game/economy/balance.h"
#include "game/economy/reward_system.h"
#include "game/lobby/page_main.h"
#include "game/modes/monster_screens.h"
#include "game/modes/monster_snake.h"
#include "game/modes/page_mode_overlays.h"
#include "game/modes/start_popup.h"
#include "game/online/apps_flyer_init.h"
#include "game/online/rank_system.h"
#include "game/progress/contents_open_system.h"
#include "game/save/progression_data_model.h"
#include "game/save/user_data_system.h"
#include "game/sound/sound_manager.h"
#include "game/squad/unit_manager.h"
#include "game/tables/define.h"
#include "game/tables/mode_tables.h"
#include "game/ui/page_loading.h"
#include "game/ui/page_router.h"
#include "game/ui/ui_system.h"

#include <fmt/format.h>

namespace qv {

REGISTER_COMPONENT(Monster_manager)

namespace {

constexpr int DefaultLevelCount = 100, DefaultSegments = 40;

// An index past the end uses the last entry, so {10, 20} at index 4 gives 20; the fallback serves
// an empty list alone.
int countAt(const std::vector<int>& list, int index, int fallback) {
    if (list.empty()) return fallback;
    return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

// Eight sets of art repeat: wave 0 takes 01, wave 7 takes 08 and wave 8 is back at 01.
Sprite snakeArt(std::string_view part, int wave) {
    return AtlasManager::GetSprite(Atlas::Atlas_InGame,
                                   fmt::format("Ingame_MineBoss_{0}_{1:02}", part, wave % 8 + 1));
}

} // namespace

void Monster_manager::onCreate() {
    Scene::setSingle(this);
    PageRouter::Register<PageMonster>(UI_type::Monster);
}

void Monster_manager::onDestroy() {
    // Clears the slot only if it still holds this object, so a successor that has already
    // registered stays.
    if (instance() == this) Scene::setSingle<Monster_manager>(nullptr);
}

int Monster_manager::Wave_Now() {
    return GameRoot::LoadComplete() ? UserDataSystem::Get<ProgressionDataModel>().WaveNow : 0;
}

int Monster_manager::Lv_Now() {
    return GameRoot::LoadComplete() ? UserDataSystem::Get<ProgressionDataModel>().LvNow : 0;
}

void Monster_manager::setProgress(int wave, int level) {
    if (!GameRoot::LoadComplete()) return;
    auto& saved = UserDataSystem::Get<ProgressionDataModel>();
    saved.WaveNow = wave;
    saved.LvNow = level;
}

// A gap in the table's keys counts as a level of no monsters, and the refresh goes on.
void Monster_manager::RefreshBalanceFromTable() {
    if (const Define* table = Define::Resolve()) {
        const auto values = readBalance<Balance::Monster>(*table);
        Clear_Reward = values.Clear_Reward;
        Health_Growth = values.Health_Growth;
        // A missing or non-positive multiplier leaves the current range as it was.
        if (values.UnitRangeMult.value_or(0) > 0)
            Attack_Range_Mult = static_cast<float>(*values.UnitRangeMult);
    }
    if (const MonsterLevelInfo* levels = MonsterLevelInfo::Resolve()) {
        // Emptied only once the table is found, so without it the earlier counts stay in use. A
        // missing row still pushes an entry, which keeps the index of each later level equal to
        // its key.
        MonsterCountPerLevel.clear();
        for (int key = 0; key < levels->count(); ++key) {
            const MonsterLevelInfoData* row = levels->GetData(key);
            if (!row) logWarning("[Monster] MonsterLevelInfo has no row {0}", key);
            MonsterCountPerLevel.push_back(row ? row->monster_count : 0);
        }
    }
}

void Monster_manager::Balance_Reload() {
    RefreshBalanceFromTable();
    // The stored healths were built from the old growth and counts, so they must go after the
    // refresh.
    health_.Clear();
}

// Health per monster, not per snake: the seed divides a starting health by the first level's
// monster count, and LevelHealth_return multiplies by the current level's count. With an opening
// health of 1,000,000, the scale of 0.08 and 10 monsters in the first level, the seed is 8,000.
// The count is held to at least 1 because a gap in the table is stored as 0 and would be a divisor
// here.
Vexnum Monster_manager::WaveBaseHealth_return(int wave) {
    return health_.At(wave, Health_Growth, [] {
        const Vexnum first(MonsterCountPerLevel.empty() ? DefaultLevelCount
                                                        : std::max(1, MonsterCountPerLevel[0]));
        Vexnum open;
        if (ContentsOpenSystem::TryGetOpenStageHealth(ContentsOpenType::Monster, open, HealthOpenStageOffset))
            return HealthChain::Seed{
                (open * Vexnum(std::max(0.0001f, HealthOpenScale)) / first).ToPrecision(2), true};
        return HealthChain::Seed{(Vexnum(StageBalance::StageHealthBase) / first).ToPrecision(2), false};
    });
}

Vexnum Monster_manager::LevelHealth_return() {
    const int count = countAt(MonsterCountPerLevel, Lv_Now(), DefaultLevelCount);
    return (WaveBaseHealth_return(Wave_Now()) * Vexnum(count)).ToPrecision(2);
}

int Monster_manager::SegmentCount_return() const {
    return std::max(1, countAt(SegmentCountPerLevel, Lv_Now(), DefaultSegments));
}

// A width of 10 with bodies of 2.5 holds 5 units to a row, as there is one more place than there
// are gaps. Twelve units then need (12 + 4) / 5 = 3 rows, rounded up and cut to maxRows. No units
// still gives one row.
int Monster_manager::RowsFor(int units, float spreadWidth, int maxRows) {
    const int perRow = std::max(2, static_cast<int>(std::floor(spreadWidth / UnitBodyWidth)) + 1);
    return std::clamp((units + perRow - 1) / perRow, 1, std::max(1, maxRows));
}

int Monster_manager::formationRows() const {
    return RowsFor(Unit_manager::EffectiveMaxUnits(), UnitSpreadWidth, UnitFormationRows);
}

// Holds from the start of a level until the snake's head passes its first turn, unless the player
// has moved the units; that flag lasts for the whole run, so later levels start without it.
bool Monster_manager::UnitsPanicking() const {
    return Gamemanager::is_gaming && !_unitControlled && _snake && !_snake->HasTurned();
}

Node* Monster_manager::MonsterHead() const {
    return _snake ? _snake->Head_trans.get() : nullptr;
}

void Monster_manager::OpenStartUI() {
    StartPopup::OpenOrReload<PopupMonsterStart>();
}

void Monster_manager::CloseStartUI() {
    StartPopup::Close<PopupMonsterStart>();
}

SideRun::Frame Monster_manager::frame() const {
    return {UI_type::Monster, 2, RewardType::PetCoin};
}

PageMonster* Monster_manager::page() const {
    return StartPopup::PageOf<PageMonster>();
}

std::optional<Vec2> Monster_manager::flyTarget() const {
    const PageMain* main = PageMain::find();
    if (!main || !main->PetButtonAnchor) return std::nullopt;
    return RewardSystem::RectCenter(main->PetButtonAnchor.get());
}

void Monster_manager::resetRun() {
    _petCoinAccum = 0;
    _unitControlled = false;
    _bonusPaid = false;
}

void Monster_manager::pageReady() {
    RankSystem::BeginHuntRankSession();
}

Step Monster_manager::runStart() {
    PageLoading::HideGlobal();
    Sound_manager::BGM_Change_Hunt();
    StartNextLevel();
    co_await nextFrame();
    if (PageMonster* hunt = page()) hunt->SetExplain(true);
}

// Used both for the first level and for each one after it. The snake is created once and reused,
// since its Spawn clears the previous chain.
void Monster_manager::StartNextLevel() {
    StopRunStep();
    if (PageMonster* hunt = page(); hunt && hunt->gameSlider) {
        hunt->gameSlider->Wave_Reload(Wave_Now(), Lv_Now());
        hunt->gameSlider->Value_Reload(0);
        hunt->gameSlider->PetCoin_Reload(_petCoinAccum);
    }
    if (SnakePrefab && Map_obj) {
        if (!_snake) _snake = &instantiate<MonsterSnake>(SnakePrefab.address, *Map_obj);
        // Must be set before Spawn, which creates the health labels under this node.
        if (PageMonster* hunt = page()) _snake->LabelRoot = hunt->HpTexts;
        _snake->OnAllSegmentsDead = [this] { Snake_Destroyed(); };
        _snake->OnReachedFloor = [this] { Snake_ReachedFloor(); };
        const int wave = Wave_Now();
        _snake->Spawn(LevelHealth_return(), SegmentCount_return(), snakeArt("Head", wave),
                      snakeArt("Body", wave), snakeArt("Tail", wave));
    }
    StartRun();
}

void Monster_manager::refreshGauge() {
    PageMonster* hunt = page();
    const MonsterSnake* snake = _snake.get();
    // A total of zero or less is turned away here because it is the divisor below.
    if (!hunt || !hunt->gameSlider || !snake || snake->Health_TotalMax().sign() <= 0) return;
    // The gauge fills as health falls: 300 left of 1200 gives 0.75.
    hunt->gameSlider->Value_Reload(
        clamp01(1 - static_cast<float>(snake->Health_TotalNow() / snake->Health_TotalMax())));
}

void Monster_manager::Snake_Destroyed() {
    // The snake reports its death after a knock-out animation, and the run may have ended in the
    // meantime; then nothing is paid or saved.
    if (!Gamemanager::is_gaming) return;
    // The run's total counts the base reward even when an owner is paid the multiplied amount;
    // ShowResult applies the multiplier itself.
    _petCoinAccum += Clear_Reward;
    PageMonster* hunt = page();
    if (hunt && hunt->gameSlider) hunt->gameSlider->PetCoin_Reload(_petCoinAccum);
    const bool owner = SideResult::Owner();
    const int amount = owner ? Clear_Reward * AdRewardBalance::Monster : Clear_Reward;
    SideResult::Grant(RewardType::PetCoin, amount, owner, 4, "r");

    // Clearing level 4 gives 5, which wraps to level 0 of the next wave. Progress is saved before
    // the pause, so leaving during it keeps the cleared level, and before the score is sent,
    // because WaveValue reads the saved numbers.
    int wave = Wave_Now(), level = Lv_Now() + 1;
    const bool waveClear = level >= LevelsPerWave;
    if (waveClear) level = 0, ++wave;
    setProgress(wave, level);
    RankSystem::SubmitMonsterScore(WaveValue());
    if (hunt) hunt->SetLevelClear(true, amount);
    Sound_manager::PlaySfx(SfxType::Win);
    if (waveClear) Unit_manager::Celebrate_All();
    restart(nextLevel_, nextLevelWait(waveClear));
}

Step Monster_manager::nextLevelWait(bool waveClear) {
    co_await seconds(waveClear ? WaveClearWait : LevelClearWait);
    if (waveClear) Unit_manager::StopCelebrate_All();
    // The run can end during the wait, and then no new snake may be spawned.
    if (!Gamemanager::is_gaming) co_return;
    if (PageMonster* hunt = page()) hunt->SetLevelClear(false, 0);
    StartNextLevel();
}

void Monster_manager::Snake_ReachedFloor() {
    // The head's position is read while the snake is still in place, before the run is ended.
    if (Node* head = MonsterHead()) Unit_manager::Eliminate_All(head->worldPosition());
    Game_Fail();
}

void Monster_manager::Game_Fail() {
    // Does nothing more if EndRun refuses. The result code is 1 for a fail and 2 for giving up.
    if (!SideResult::EndRun()) return;
    SendDgResult(1);
    StopRunSteps();
    ShowResult();
    Sound_manager::PlaySfx(SfxType::Fail);
}

void Monster_manager::Game_GiveUp() {
    if (!InRun() || !SideResult::EndRun()) return;
    SendDgResult(2);
    StopRunSteps();
    ShowResult();
}

// The pause before the next level has to be stopped along with the run step, or it could still
// spawn a snake. The cheering and the level-clear sign are undone here because nextLevelWait,
// which normally does it, may have been cut short.
void Monster_manager::StopRunSteps() {
    StopRunStep();
    nextLevel_.stop();
    Unit_manager::StopCelebrate_All();
    if (PageMonster* hunt = page()) hunt->SetLevelClear(false, 0);
}

void Monster_manager::ShowResult() {
    if (!UISystem::exists()) return;
    // The page holds the result and the only way out of the run: with it closed, it opens first.
    if (!ui().isOpen<PageModeOverlays>()) {
        // The page opens later, so the callback holds a reference it can test in case the manager
        // is gone by then.
        const Ref<Monster_manager> self = this;
        return ui().OpenUI<PageModeOverlays>([self](PageModeOverlays&) {
            if (self) self->ShowResult();
        });
    }
    PageModeOverlays* overlays = PageModeOverlays::Get();
    if (!overlays) return;
    const int coins = _petCoinAccum, mult = AdRewardBalance::Monster;
    setActive(overlays->MonsterFail.get(), coins < 1);
    // No coins means no level was cleared, so there is nothing to double or claim and the fail
    // panel leaves on its own.
    if (coins < 1) return Start_FailAutoExit();

    // Each clear has already paid the base amount, so the bonus is just the difference: 60 coins
    // at a multiplier of 3 leave 120 to claim and show 180 as the full sum.
    result().HoldBonus(
        {RewardType::PetCoin, 0, coins * (mult - 1), 4, "r", InterstitialSystem::InterPlace::Hunt, false});
    // An owner got the multiplied amount at each clear, so the bonus counts as paid from the
    // start.
    _bonusPaid = SideResult::Owner();
    SideResult::Fill({overlays->MonsterEndReward.get(), overlays->MonsterEndBonus_txt.get(),
                      overlays->MonsterEndBonusMult_txt.get(), overlays->MonsterEndNoAds_txt.get(),
                      overlays->MonsterEndBonus.get(), overlays->MonsterEndNoAds.get(),
                      overlays->MonsterEndExitBtn.get(), nullptr},
                     SideResult::Owner() ? coins * mult : coins, coins * mult, mult, coins * (mult - 1),
                     "+{0}");
    if (overlays->MonsterEnd) {
        setActive(overlays->MonsterEnd->find("TouchToExit"), false);
        overlays->MonsterEnd->setActive(true);
    }
    restart(_armTouchExit, armTouchExit());
}

// Waits a frame and then for the pointer to be released, so that a touch still held from play does
// not meet the exit prompt as it appears.
Step Monster_manager::armTouchExit() {
    co_await nextFrame();
    while (Pointer::isDown()) co_await nextFrame();
    if (PageModeOverlays* overlays = PageModeOverlays::Get(); overlays && overlays->MonsterEnd)
        setActive(overlays->MonsterEnd->find("TouchToExit"), true);
}

void Monster_manager::Bonus_Get() {
    // Once paid, further calls skip the claim; the run is left whether or not it succeeded.
    if (!_bonusPaid && result().ClaimBonus()) _bonusPaid = true;
    Game_Exit();
}

void Monster_manager::sendResult(int result) {
    try {
        // Both numbers are sent counted from 1: wave 0, level 0 gives 11 and wave 2, level 3 gives
        // 34. A failed log is caught so that ending the run carries on.
        AppsFlyerInit::SendLog_DgMonsterResult(Wave_Now() * 10 + Lv_Now() + 11, result);
    } catch (const std::exception& error) {
        logWarning("[AppsFlyer] m_dg_004 log failed: {0}", error.what());
    }
}

void Monster_manager::beforeRelease() {
    RankSystem::EndHuntRankSession();
}

// Empties the snake but keeps its object for the next run. The touch wait is stopped before the
// prompt is switched back on, and the prompt is left on inside the hidden panel, since ShowResult
// hides it again.
void Monster_manager::afterRelease() {
    if (_snake) _snake->Despawn();
    _armTouchExit.stop();
    if (PageModeOverlays* overlays = PageModeOverlays::Get()) {
        if (overlays->MonsterEnd) setActive(overlays->MonsterEnd->find("TouchToExit"), true);
        setActive(overlays->MonsterEnd.get(), false);
        setActive(overlays->MonsterFail.get(), false);
    }
    if (PageMonster* hunt = page()) hunt->SetExplain(false);
    StopRunSteps();
}

} // namespace qv
