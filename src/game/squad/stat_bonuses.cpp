/*
 * Collects what the upgrade, rebirth, relic, skin, fish, buff and stage systems grant at this
 * moment into one value, from which a Unit's stats are computed when it is reloaded.
 */
#include "game/ads/buff_system.h"
#include "game/adventure/relic_system.h"
#include "game/battle/stage_progress.h"
#include "game/economy/upgrade_system.h"
#include "game/fish/fish_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/skins/skin_system.h"
#include "game/squad/unit_stats.h"

namespace qv {

// Each call asks the systems afresh, so a later change reaches a unit only at its next balance
// reload. The designated initializers must keep the order in which the fields are declared.
StatBonuses StatBonuses::current() {
    return {.power = UpgradeSystem::Power_return(),
            .rebirthDamage = RebirthSystem::Damage_return(),
            .relicDamage = RelicSystem::Dmg_Value(),
            .relicCriDamage = RelicSystem::CriDmg_Value(),
            .attackSpeed = UpgradeSystem::AtkSpeed_return(),
            .skinDamage = SkinSystem::Damage_Accum(),
            .skinSpeed = SkinSystem::Speed_Accum(),
            .fishDamage = FishSystem::GetTotalDamage(),
            .fishCriValue = FishSystem::GetTotalCriVal(),
            .relicMoveSpeed = RelicSystem::MoveSpeed_Value(),
            .fishCriChance = FishSystem::GetTotalCriPer(),
            .powerBuff = BuffSystem::IsBuffActive(AD_Type::Power_Buff),
            .stage = StageProgress::Stage_Now(),
            .speedStagePenalty = UpgradeSystem::SpeedStagePenalty()};
}

} // namespace qv
