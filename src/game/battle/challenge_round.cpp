/*
 * Runs a side round in which one boulder carries a whole stage's health down the main mode's road.
 * Batch empties the pool, takes over the road and spawns the boulder; Exit hands the road back. In
 * between, boulderDamaged raises resist_, while the fixed step lets it fade, turns it into a speed
 * through TargetSpeed, and then cracks, pays for and shrinks the boulder. Crack progress lives on
 * the boulder itself, in NextCrackRatio.
 */
#include "game/battle/challenge_round.h"

#include "base/format.h"
#include "engine/physics/body.h"
#include "game/battle/battle_effects.h"
#include "game/battle/boulder.h"
#include "game/battle/boulder_pool.h"
#include "game/battle/road.h"
#include "game/battle/stage_flow.h"
#include "game/boot/gamemanager.h"
#include "game/modes/speed_run_manager.h"

namespace qv {
namespace {

const ChallengeRoundSettings builtIn;

} // namespace

REGISTER_COMPONENT(ChallengeRound)

const ChallengeRoundSettings& ChallengeRound::Settings() {
    return SpeedRun_manager::instance() ? SpeedRun_manager::instance()->Round : builtIn;
}

int ChallengeRound::Batch(const Vexnum& totalHealth, const Vexnum& totalMoney, float boulderScale) {
    Boulder_manager& road = round();
    road.pool().DespawnAll();
    road.Mode = RoundMode::Challenge;
    // onFixedStep runs only while Mode is Challenge and sideRound is this object, so both have to
    // be set here and put back in Exit.
    road.sideRound = this;
    resist_ = 0;
    // One boulder carries the whole batch.
    const Vexnum health = (totalHealth / Vexnum(1)).ToPrecision(2);
    const Vexnum money = (totalMoney / Vexnum(1)).ToPrecision(2);
    const float scale = std::max(0.01f, boulderScale);
    road.pool().SpawnBoulder(health, money, road.SpawnPos(), 0, scale, road.pool().SpeedMultFor(0), nullptr);
    if (road.LogWaveRoll)
        logInfo("[Boulder_manager] 도전 라운드 — 바위 1개 {}{}{}",
                formatText("(크기 ×{0:0.##} 반경 {1:0.##}, ", scale, scale * road.BoulderBodyRadius()),
                formatText("초속 {0:0.##}, 분열 {1}) ", Settings().RollSpeed, "off"),
                formatText("체력 {0} 이벤트 {1}", health, 1));
    return 1;
}

void ChallengeRound::Exit() {
    resist_ = 0;
    Boulder_manager& road = round();
    road.flow().Base_Destroy_Reset();
    road.Mode = RoundMode::Main;
    road.sideRound = nullptr;
    road.pool().DespawnAll();
}

void ChallengeRound::Freeze() {
    round().pool().FreezeAll();
}

// The mean over the boulders alive, whatever their size, and 0 when there are none.
float ChallengeRound::HealthRatio() const {
    const BoulderPool& pool = round().pool();
    float sum = 0;
    int alive = 0;
    for (int i = 0; i < pool.AliveCount(); ++i)
        if (const Boulder* boulder = pool.AliveAt(i)) {
            sum += boulder->HealthRatio();
            ++alive;
        }
    return alive > 0 ? sum / static_cast<float>(alive) : 0;
}

// Projects each boulder's offset from the spawn point onto the roll direction and keeps the
// furthest. With the house 10 units along and a boulder at 4 the result is 0.4; a boulder thrown
// back behind the spawn point counts as 0.
float ChallengeRound::DangerRatio() const {
    const Boulder_manager& road = round();
    const Vec2 spawn = road.SpawnPos(), dir = road.RollDir();
    const float span = dot(road.BasePos() - spawn, dir);
    if (span <= 0.0001f) return 0;
    float furthest = 0;
    const BoulderPool& pool = road.pool();
    for (int i = 0; i < pool.AliveCount(); ++i)
        if (const Boulder* boulder = pool.AliveAt(i))
            furthest = std::max(furthest, dot(boulder->position() - spawn, dir) / span);
    return clamp01(furthest);
}

// A boulder's drive and speed limits act on its horizontal speed, so the road's length is measured the
// same way: on a sloping road the crossing then takes the settings' times.
float ChallengeRound::RoadRun() const {
    return round().RoadSpan() * std::max(0.01f, std::abs(round().RollDir().x));
}

// Blends the crossing time, not the speed: with the default 25 and 100 seconds, a resistance of
// 0.5 gives 62.5 seconds, which is 0.4 of the fast speed.
float ChallengeRound::TargetSpeed() const {
    const ChallengeRoundSettings& set = Settings();
    const float travel =
        std::max(0.01f, set.TravelTimeFast + (set.TravelTimeSlow - set.TravelTimeFast) * clamp01(resist_));
    return RoadRun() / travel;
}

float ChallengeRound::rollSpeed() const {
    const ChallengeRoundSettings& set = Settings();
    return set.SeesawOn() ? RoadRun() / std::max(0.01f, set.TravelTimeFast) : set.RollSpeed;
}

int ChallengeRound::artStage() const {
    return SpeedRun_manager::Stage_Now();
}

void ChallengeRound::boulderDamaged(Boulder& boulder, float damageRatio) {
    const ChallengeRoundSettings& set = Settings();
    if (!round().ChallengeMode() || !set.SeesawOn() || !boulder.IsAlive()) return;
    // With the default gain of 90, a hit of ratio 0.005 adds 0.45, and one of 0.02 fills the
    // resistance at once.
    resist_ = clamp01(resist_ + clamp01(damageRatio) * std::max(0.f, set.ResistGain));
}

void ChallengeRound::boulderDestroyed(Boulder&) {
    if (SpeedRun_manager* mode = SpeedRun_manager::instance()) mode->Challenge_Destroyed();
}

void ChallengeRound::houseReached() {
    if (SpeedRun_manager* mode = SpeedRun_manager::instance()) mode->Challenge_Fail();
}

void ChallengeRound::onFixedStep() {
    if (!round().ChallengeMode() || round().sideRound != this) return;
    ClampSpeed(Time::delta());
    UpdateBoulders(Time::delta());
}

bool ChallengeRound::onGround(const Boulder& boulder) const {
    const Vec2 center = boulder.BodyCenter();
    const std::optional<float> rest = Road::GroundRestY(center, boulder.WorldRadius());
    return rest && center.y - *rest <= GroundSnapSlack;
}

void ChallengeRound::ClampSpeed(float step) {
    if (!round().ChallengeMode()) return;
    const ChallengeRoundSettings& set = Settings();
    const BoulderPool& pool = round().pool();
    if (!set.SeesawOn()) {
        // Without the seesaw there is just a cap at full stiffness; resistance, size and the drive
        // settings play no part.
        if (set.RollSpeed > 0)
            for (int i = 0; i < pool.AliveCount(); ++i)
                if (Boulder* boulder = pool.AliveAt(i)) boulder->ClampRollSpeed(set.RollSpeed, 1);
        return;
    }
    // An exponential fade comes out the same however the time is cut into steps: at the default
    // 1.5 about 22% is left after a second. It runs before TargetSpeed, so this step already uses
    // the faded value.
    if (resist_ > 0) resist_ *= std::exp(-std::max(0.f, set.ResistDecay) * step);
    const float speed = TargetSpeed();
    const float floor = set.SpeedFloorRatio > 0.001f
                            ? RoadRun() / std::max(0.01f, set.TravelTimeSlow) * set.SpeedFloorRatio
                            : 0;
    const float startScale = std::max(0.01f, SpeedRun_manager::BoulderScale(0));
    const float cruise = pool.TemplateRollSpeed(), stiffness = clamp01(set.SpeedStiffness);
    for (int i = 0; i < pool.AliveCount(); ++i) {
        Boulder* boulder = pool.AliveAt(i);
        if (!boulder) continue;
        const float size =
            set.SpeedScalePower > 0.001f
                ? std::pow(std::max(0.01f, boulder->node().scale().x / startScale), set.SpeedScalePower)
                : 1;
        const float target = speed * size;
        // The multiplier is relative to the pool template's roll speed: a target of 1.5 over a
        // cruise of 0.5 becomes 3.
        if (cruise > 0.01f) boulder->SpeedMult = std::max(0.01f, target / cruise);
        boulder->DriveAccelOverride = std::max(0.f, set.DriveAccel);
        boulder->KnockbackImpulseMult = std::max(0.f, set.KnockbackImpulseMult);
        boulder->ClampRollSpeed(target, stiffness);
        // In the air no floor applies, so a knock-back can still throw the boulder up the road.
        if (floor <= 0 || !onGround(*boulder)) continue;
        const float sign = boulder->RollSignX(), along = sign * boulder->rb->velocity.x;
        // Closes only a share of the gap, so the boulder picks up without a jerk: at stiffness
        // 0.12, one at rest under a floor of 1 gains 0.12 in this step.
        if (along < floor) boulder->rb->velocity.x = sign * (along + stiffness * (floor - along));
    }
}

void ChallengeRound::UpdateBoulders(float step) {
    const ChallengeRoundSettings& set = Settings();
    if (!round().ChallengeMode() || set.CrackStep <= 0.001f) return;
    const float ease = clamp01(1 - std::exp(-std::max(0.f, set.ShrinkLerp) * step));
    const BoulderPool& pool = round().pool();
    for (int i = 0; i < pool.AliveCount(); ++i) {
        Boulder* boulder = pool.AliveAt(i);
        if (!boulder) continue;
        // NextCrackRatio holds the last mark reached. From 1 with a step of 0.25, a hit that
        // leaves 0.4 lands on ceil(1.6) * 0.25 = 0.5, and the next crack waits for 0.25.
        if (const float ratio = boulder->HealthRatio(); ratio <= boulder->NextCrackRatio - set.CrackStep) {
            // Several marks passed by one hit make one crack, at the lowest of them.
            boulder->NextCrackRatio = std::ceil(ratio / set.CrackStep) * set.CrackStep;
            round().effects().Play_CrackFX(boulder->position(), boulder->Tier, boulder->node().scale().x);
            // The share is counted from full health, not from the previous crack: 0.5 for the mark
            // at 0.5.
            if (set.PayOnCrack) boulder->Pay_MoneyRatio(1 - boulder->NextCrackRatio);
        }
        if (!SpeedRun_manager::BoulderShrinks()) continue;
        // Rounds to the nearest mark, since the float division may land just under a whole number.
        // The mark at 0.5 gives index 2.
        const int index = static_cast<int>(std::nearbyint((1 - boulder->NextCrackRatio) / set.CrackStep));
        const float target = SpeedRun_manager::BoulderScale(index), scale = boulder->node().scale().x;
        if (std::abs(target - scale) < 0.001f) continue;
        // Asked before the scale changes, because onGround measures with the current radius, and a
        // smaller one could lift the boulder past the slack.
        const bool grounded = onGround(*boulder);
        boulder->ApplyScale(scale + ease * (target - scale));
        if (!grounded) continue;
        const Vec2 center = boulder->BodyCenter();
        // A smaller radius lowers the resting height, so the boulder is set down by the gap
        // instead of hanging above the road. It is never pushed up.
        if (const std::optional<float> rest = Road::GroundRestY(center, boulder->WorldRadius());
            rest && center.y - *rest > 0.001f)
            boulder->node().setWorldPosition(boulder->position() - Vec2(0, center.y - *rest));
    }
}

} // namespace qv
