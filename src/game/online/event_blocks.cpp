/*
 * Fills the parameter groups that events share, reading the save, the shop and the live game
 * systems at the moment of the call. Before the boot is complete, saved progress comes from a
 * default model and the systems reached through the root are not touched, so the keys are still
 * sent with neutral values. The two pass and ad values are also usable on their own.
 */
#include "game/online/event_blocks.h"

#include "game/battle/boulder_manager.h"
#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/fish/fish_system.h"
#include "game/guns/gun_system.h"
#include "game/online/ab_test_system.h"
#include "game/online/apps_flyer_init.h"
#include "game/pets/pet_system.h"
#include "game/progress/mission_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/save/progression_data_model.h"
#include "game/save/system_data_model.h"
#include "game/save/user_data_system.h"
#include "game/shop/shop_system.h"
#include "game/squad/unit_manager.h"

namespace qv {
namespace {

bool booted() {
    return GameRoot::LoadComplete() && UserDataSystem::isLoaded();
}

// A new player's, until the boot has completed.
const ProgressionDataModel& progress() {
    // Static because the function returns a reference, which must outlive the call.
    static const ProgressionDataModel none;
    return booted() ? UserDataSystem::Get<ProgressionDataModel>() : none;
}

// Without a boulder manager the saved position is replaced by 0, which callers then report as
// stage 1, wave 1.
int fromRoad(int value) {
    return Boulder_manager::instance ? value : 0;
}

} // namespace

// Stage and wave count from 0 in the save and from 1 in the report. The rebirth count is sent
// unshifted and does not depend on the boulder manager.
void AddBase(EventParameters& parameters) {
    parameters.set("stage", fromRoad(progress().StageNow) + 1);
    parameters.set("wave", fromRoad(progress().LevelNow) + 1);
    parameters.set("rb", progress().RebirthCount);
    parameters.set("beaver", Unit_manager::instance ? Unit_manager::EffectiveMaxUnits() : 0);
}

void AddBaseMax(EventParameters& parameters) {
    AddBase(parameters);
    // The best position packs stage and wave into one number, ten waves to a stage: 37 is reported
    // as stage 4, wave 8.
    const int best = fromRoad(progress().StageValueMax);
    parameters.set("m_stage", best / 10 + 1).set("m_wave", best % 10 + 1);
}

void AddSession(EventParameters& parameters) {
    parameters.set("noads", NoAdsValue());
    parameters.set("gem", booted() ? CurrencySystem::Dia() : 0);
    parameters.set("ads_count", booted() ? UserDataSystem::Get<SystemDataModel>().AdWatchCount : 0);
    parameters.set("inapp_count", ShopSystem::PurchaseCount());
    parameters.set("segment", AppsFlyerInit::Segment);
    parameters.set("f_cash", 0);
}

// One null test on the root covers the four system stats, which are then all sent as 0.
void AddSpec(EventParameters& parameters) {
    const GameRoot* root = booted() ? GameRoot::GetInstance() : nullptr;
    parameters.set("m_weapon", root ? root->gunSystem().GetWeaponStat() : 0);
    parameters.set("m_pet", root ? root->petSystem().GetPetStat() : 0);
    parameters.set("m_fish", root ? root->fishSystem().GetFishStat() : 0);
    parameters.set("m_p_atk", root ? root->rebirthSystem().GetLv(0) : 0);

    const ProgressionDataModel& saved = progress();
    // Adding 11 raises both the tens and the units by one: wave 2 and level 3 give 34. Wave 0 and
    // level 0 would give 11, but that pair is sent as 0 to mark no progress.
    const int hunt = saved.WaveNow != 0 || saved.LvNow != 0 ? saved.WaveNow * 10 + saved.LvNow + 11 : 0;
    parameters.set("m_dg", fmt::format("{},{},{},{}", saved.SpeedrunStageNow, saved.MineBestReward,
                                       saved.BossStage, hunt));
    // The :d format prints a bool as 1 or 0 instead of true or false, giving text such as
    // "1,0,1,2".
    parameters.set("sp_iap",
                   fmt::format("{:d},{:d},{:d},{}", ShopSystem::Is_AutoUpgrade_Pack(),
                               ShopSystem::Is_Buff_Pack(), ShopSystem::Is_Mine_Pack(), seasonPassValue()));
}

// The slot itself becomes the parameter name, so the set of keys follows the tests that
// ABTestSystem lists.
void AddABTest(EventParameters& parameters) {
    for (const auto& [slot, group] : ABTestSystem::LogParameters()) parameters.set(slot, group);
}

// The wider removal is tested first, so a player who owns both gets 2.
int NoAdsValue() {
    return ShopSystem::Is_Remove_AD_All() ? 2 : ShopSystem::Is_Remove_AD_forced() ? 1 : 0;
}

// Luxury is tested first and hides VIP when both are held.
int seasonPassValue() {
    return MissionSystem::is_Luxury() ? 2 : MissionSystem::is_Vip() ? 1 : 0;
}

} // namespace qv
