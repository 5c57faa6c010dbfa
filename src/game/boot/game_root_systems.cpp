/*
 * Creates the systems a GameRoot owns and starts many of them. The constructor fills the root's
 * pointers in one listed order, handing the root to those systems that take it; initSystems then
 * follows a second list with an order of its own. Because creation and Init are separate passes,
 * an Init can reach any of these systems through the root, wherever they stand in the lists.
 */
#include "game/ads/buff_system.h"
#include "game/ads/interstitial_system.h"
#include "game/adventure/adventure_system.h"
#include "game/adventure/relic_system.h"
#include "game/boot/action_system.h"
#include "game/boot/boot_sequence.h"
#include "game/boot/game_root.h"
#include "game/boot/plugin_system.h"
#include "game/boot/preloader.h"
#include "game/boot/scene_system.h"
#include "game/boot/time_system.h"
#include "game/economy/reward_system.h"
#include "game/economy/upgrade_system.h"
#include "game/fish/fish_system.h"
#include "game/guns/gun_system.h"
#include "game/offline/offline_progress_system.h"
#include "game/online/ab_test_system.h"
#include "game/online/app_update_system.h"
#include "game/online/rank_system.h"
#include "game/online/review_system.h"
#include "game/online/server_config_system.h"
#include "game/pets/pet_system.h"
#include "game/progress/daily_check_system.h"
#include "game/progress/daily_reset_system.h"
#include "game/progress/mission_system.h"
#include "game/progress/tutorial_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/settings/setting_system.h"
#include "game/shop/shop_system.h"
#include "game/shop/step_up_system.h"
#include "game/shop/weekly_gun_system.h"
#include "game/skins/skin_system.h"
#include "game/ui/ui_system.h"

namespace qv {
namespace {

// A system that is made with the root takes what it uses from it.
template <class System>
std::unique_ptr<System> make(GameRoot& root) {
    // The branch not taken is discarded at compile time, so a system with only a default
    // constructor still builds.
    if constexpr (std::is_constructible_v<System, GameRoot&>)
        return std::make_unique<System>(root);
    else
        return std::make_unique<System>();
}

template <class... Systems>
void create(GameRoot& root, std::unique_ptr<Systems>&... systems) {
    ((systems = make<Systems>(root)), ...);
}

} // namespace

GameRoot::GameRoot() {
    // The fold in create runs left to right, so this list is the creation order. A constructor
    // that takes the root may keep the reference, but systems further down are still null: when
    // timeSystem_ is made, uiSystem_ exists and actionSystem_ does not.
    create(*this, uiSystem_, timeSystem_, actionSystem_, dailyResetSystem_, sceneSystem_, rewardSystem_,
           dailyCheckSystem_, buffSystem_, gunSystem_, skinSystem_, upgradeSystem_, rebirthSystem_,
           fishSystem_, petSystem_, relicSystem_, adventureSystem_, missionSystem_, shopSystem_,
           stepUpSystem_, weeklyGunSystem_, offlineProgressSystem_, reviewSystem_, rankSystem_,
           settingSystem_, tutorialSystem_, appUpdateSystem_, interstitialSystem_, serverConfigSystem_,
           abTestSystem_, pluginSystem_, preloader_);
}

// Defaulted here, where the includes make the system types complete, as unique_ptr needs to delete
// them.
GameRoot::~GameRoot() = default;

// Nothing is caught here, so an Init that throws leaves those after it not run.
void initSystems(GameRoot& root) {
    root.abTestSystem().Init();
    root.dailyCheckSystem().Init();
    root.buffSystem().Init();
    root.gunSystem().Init();
    root.skinSystem().Init();
    root.upgradeSystem().Init();
    root.rebirthSystem().Init();
    root.fishSystem().Init();
    root.petSystem().Init();
    root.relicSystem().Init();
    root.adventureSystem().Init();
    root.missionSystem().Init();
    root.shopSystem().Init();
    root.stepUpSystem().Init();
    root.weeklyGunSystem().Init();
    root.tutorialSystem().Init();
    root.rankSystem().Init();
    root.interstitialSystem().Init();
    root.serverConfigSystem().Init();
}

} // namespace qv
