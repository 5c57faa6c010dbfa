/*
 * Passes new table values on to the running game by having each system read its own balance again.
 * The calls run one after another in a fixed list, some on systems owned by the game root and
 * others on static functions. A system that is not in this list keeps the values it last read, so
 * a new one with balance values needs its call here.
 */
#include "game/economy/halvorn_balance_hook.h"

#include "game/adventure/adventure_system.h"
#include "game/adventure/relic_system.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/stage_balance.h"
#include "game/boot/game_root.h"
#include "game/economy/ad_reward_balance.h"
#include "game/economy/upgrade_system.h"
#include "game/fish/fish_system.h"
#include "game/guns/gun_system.h"
#include "game/modes/boss_manager.h"
#include "game/modes/monster_manager.h"
#include "game/modes/speed_run_manager.h"
#include "game/pets/pet_system.h"
#include "game/progress/contents_open_system.h"
#include "game/progress/daily_check_system.h"
#include "game/progress/mission_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/shop/shop_system.h"
#include "game/shop/step_up_system.h"
#include "game/shop/weekly_gun_system.h"
#include "game/skins/skin_system.h"
#include "game/squad/gun_type_balance.h"

namespace qv {

void HalvornBalanceHook::Refresh() {
    GameRoot& root = GameRoot::Instance();
    AdRewardBalance::RefreshFromTable();
    root.upgradeSystem().RefreshBalance();
    root.rebirthSystem().RefreshBalance();
    // Stage values are reloaded through the boulder manager while one exists. Without one, as when
    // no stage is set up, StageBalance is refreshed directly.
    if (Boulder_manager::instance)
        Boulder_manager::instance->Balance_Reload();
    else
        StageBalance::RefreshFromTable();
    ContentsOpenSystem::RefreshFromTable();
    root.petSystem().RefreshBalance();
    root.skinSystem().RefreshBalance();
    root.fishSystem().RefreshBalance();
    root.relicSystem().RefreshBalance();
    root.adventureSystem().RefreshBalance();
    root.shopSystem().RefreshBalance();
    root.stepUpSystem().RefreshBalance();
    root.weeklyGunSystem().RefreshBalance();
    root.missionSystem().RefreshBalance();
    root.dailyCheckSystem().RefreshBalance();
    // The refreshes of the three mode managers are static, so they need no running mode and no
    // instance check like the one above.
    Monster_manager::RefreshBalanceFromTable();
    Boss_manager::RefreshBalanceFromTable();
    SpeedRun_manager::RefreshBalanceFromTable();
    root.gunSystem().RefreshBalance();
    GunTypeBalance::RefreshFromTable();
}

} // namespace qv
