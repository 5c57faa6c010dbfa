/*
 * Drops the boss meteor, shows its damage and blows it up, and flickers the fire around it. Spawn
 * prepares a fall and sets _running, without which onUpdate doesn't move it. The fall ends on the
 * floor or in Explode, and since both require _running and clear it, one spawn can't end both
 * ways. Damage turns into flinches through a cursor that only moves forward until the next Spawn.
 * The owner learns of the outcome through the three callbacks, which Despawn doesn't call.
 */
#include "game/modes/boss_meteor.h"

#include "base/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/particle_polling.h"
#include "game/boot/gamemanager.h"
#include "game/boot/vibration_helper.h"
#include "game/sound/sound_manager.h"
#include "game/squad/unit.h"
#include "game/squad/unit_manager.h"

#include <cmath>

namespace qv {

REGISTER_COMPONENT(BossMeteor)
REGISTER_COMPONENT(MeteorFireSpriteSetup)

namespace {

void shake(float amp, float time) {
    if (Boulder_manager* road = Boulder_manager::instance) road->Shake(amp, time);
}

void hitStop(float duration) {
    if (Boulder_manager* road = Boulder_manager::instance; road && duration > 0) road->HitStop(duration);
}

} // namespace

// Eases from entryMul at startY down to 1 at decelEndY by a smoothstep, so the speed has no
// visible kink at either end. From 10 to 6 with entryMul 3, y = 8 gives t = 0.5, s = 0.5 and a
// factor of 2.
float BossMeteor::SpeedFactor(float y, float startY, float decelEndY, float entryMul) {
    if (entryMul <= 1 || y <= decelEndY) return 1;
    const float span = startY - decelEndY;
    const float t = span == 0 ? 0 : std::clamp((y - decelEndY) / span, 0.f, 1.f);
    const float s = t * t * (3 - 2 * t);
    return entryMul * s + (1 - s);
}

float BossMeteor::GlowAlpha(float y, float startY, float floorY, float startRatio, float maxAlpha,
                            float gamma) {
    // Negative for a fall, as is y - startY, so t still runs from 0 to 1. From 10 to 0 with
    // startRatio 0.5, maxAlpha 0.8 and gamma 2, y = 2.5 gives t = 0.75, u = 0.5 and an alpha of
    // 0.2.
    const float span = floorY - startY;
    const float t = span == 0 ? 0 : std::clamp((y - startY) / span, 0.f, 1.f);
    const float u = startRatio >= 1 ? 0 : std::clamp((t - startRatio) / (1 - startRatio), 0.f, 1.f);
    return maxAlpha * std::pow(u, gamma);
}

// Needs the thresholds in descending order, as it halts at the first one still below the ratio.
// With 0.75, 0.5 and 0.25, a drop from full to 0.4 moves the cursor from 0 to 2 in one step.
int BossMeteor::CrossThresholds(const std::vector<float>& thresholds, int cursor, float ratio) {
    while (cursor < static_cast<int>(thresholds.size()) && ratio <= thresholds[static_cast<size_t>(cursor)])
        ++cursor;
    return cursor;
}

void BossMeteor::onCreate() {
    if (Skin_trans) _skinRestScale = Skin_trans->scale();
}

void BossMeteor::Spawn(const Vexnum& health, std::optional<Sprite> skin, std::optional<Color> rubbleColor) {
    if (!enemy) return;
    if (skin && Stone_sr) Stone_sr->sprite = *skin;
    _useRubbleColor = rubbleColor.has_value();
    if (rubbleColor) _rubbleColor = *rubbleColor;
    enemy->is_MoneyDontDrop = true;
    enemy->Spawn(health, Vexnum(0));
    _flinchCursor = 0;
    hitFlash_ = 0;
    if (Stone_sr) Stone_sr->flash.a = 0;
    stopPunch();
    _boomCo.stop();
    // The last explosion hid the skin.
    setActive(Skin_trans.get(), true);
    if (Heat_sr && Stone_sr) {
        // Copied after the skin is chosen, so the glow has the same outline as the stone.
        Heat_sr->sprite = Stone_sr->sprite;
        setActive(Heat_sr.get(), true);
    }
    // The heights for slowing and panic are worked out on later frames, from the squad as it
    // stands then.
    _decelResolved = _panicResolved = _panicOver = _warningDescent = false;
    updateGlow(StartY);
    node().setPosition({0, StartY});
    node().setActive(true);
    _running = true;
}

void BossMeteor::Despawn() {
    _running = _warningDescent = false;
    stopPunch();
    _flinchCo.stop();
    // Stopping the explosion here also means that its remaining callbacks don't come.
    _boomCo.stop();
    updateGlow(StartY);
    node().setActive(false);
}

// Restores the scale too, since a punch cut short would leave the skin enlarged.
void BossMeteor::stopPunch() {
    _punchCo.stop();
    if (Skin_trans) Skin_trans->setScale(_skinRestScale);
}

// Half the shorter side of the bounds in world space: 2 by 3 gives 1.
float BossMeteor::stoneRadius() const {
    if (!Stone_sr) return 0;
    const Rect bounds = Stone_sr->node().worldTransform().bounds(Stone_sr->localRect());
    return std::min(bounds.size().x, bounds.size().y) * 0.5f;
}

Vec2 BossMeteor::stoneCenter() const {
    if (!Stone_sr) return Skin_trans ? Skin_trans->worldPosition() : node().worldPosition();
    return Stone_sr->node().worldTransform().bounds(Stone_sr->localRect()).center();
}

float BossMeteor::BottomY() const {
    if (!Stone_sr) return node().worldPosition().y;
    return Stone_sr->node().worldTransform().bounds(Stone_sr->localRect()).min.y;
}

// The highest cat's reach, in the meteor's parent space.
float BossMeteor::engageLine() const {
    const float fallback = StartY - std::max(0.f, EntryDecelMinDistance);
    const Unit_manager* units = Unit_manager::instance;
    if (!units) return fallback;
    std::optional<float> top;
    float range = 0;
    for (const Ref<Unit>& unit : units->Unit_list) {
        if (!unit || !unit->node().activeInHierarchy()) continue;
        top = std::max(top.value_or(unit->position().y), unit->position().y);
        range = std::max(range, unit->AttackRange());
    }
    if (!top || range <= 0) return fallback;
    // The highest unit and the longest range may belong to different units. With the top unit at
    // -3, a range of 5 and a radius of 1, the line is at 3, where the stone's lower edge comes
    // into reach.
    Vec2 line{node().worldPosition().x, *top + range + stoneRadius()};
    // Compared later with node().position(), which is relative to the parent.
    if (const Node* parent = node().parent()) line = parent->toLocal(line);
    return line.y;
}

void BossMeteor::resolveDescent() {
    const float fallback = StartY - std::max(0.f, EntryDecelMinDistance);
    _engageY = engageLine();
    // The lower of the two wins, so the fast entry covers at least EntryDecelMinDistance. From 10
    // with a distance of 3, an engage line at 8 gives 7 and one at 5 gives 5.
    _decelEndY = std::min(_engageY, fallback);
    _decelResolved = true;
}

void BossMeteor::updateGlow(float y) {
    if (!Heat_sr) return;
    // The stone's own shape, painted over in the heat's colour.
    Heat_sr->flash = {HeatColor.r, HeatColor.g, HeatColor.b, 1};
    Heat_sr->color = {1, 1, 1, GlowAlpha(y, StartY, FloorY, HeatStartRatio, HeatMaxAlpha, HeatGamma)};
}

void BossMeteor::onDamaged(float) {
    hitFlash_ = HitFlashAlpha;
    Notify_Damaged();
}

void BossMeteor::onUpdate() {
    if (hitFlash_ > 0 && Stone_sr) {
        // Fades in real time and ahead of the check below, so it also fades on a meteor that has
        // stopped.
        hitFlash_ = std::max(0.f, hitFlash_ - Time::unscaledDelta() * HitFlashFade);
        Stone_sr->flash = {1, 1, 1, hitFlash_};
    }
    if (!_running || !(Gamemanager::is_gaming || _warningDescent)) return;
    if (!_decelResolved) resolveDescent();
    Vec2 position = node().position();
    position.y -= MoveSpeed * SpeedFactor(position.y, StartY, _decelEndY, EntrySpeedMul) * Time::delta();
    node().setPosition(position);
    updateGlow(position.y);
    if (Gamemanager::is_gaming) {
        if (!_panicResolved) {
            _panicResolved = true;
            // Set once, on the first frame of the run proper, from the height the warning left. At
            // 8 with _decelEndY at 4 and a ratio of 0.5, panic ends at 6; at or below _decelEndY
            // it ends at once.
            _panicEndY = position.y - std::max(0.f, position.y - _decelEndY) * PanicDescentRatio;
        }
        if (position.y <= _panicEndY) _panicOver = true;
    }
    if (position.y <= FloorY) {
        // Cleared before the callback, so the landing is reported once and a Spawn made inside the
        // callback stays in force.
        _running = false;
        if (OnReachedFloor) OnReachedFloor();
    }
}

void BossMeteor::Notify_Damaged() {
    if (!_running || !enemy || _flinchCursor >= static_cast<int>(FlinchThresholds.size()) ||
        enemy->Health_Max.sign() <= 0)
        return;
    const float ratio = std::clamp(static_cast<float>(enemy->Health_Now / enemy->Health_Max), 0.f, 1.f);
    const int cursor = CrossThresholds(FlinchThresholds, _flinchCursor, ratio);
    if (cursor == _flinchCursor) return;
    _flinchCursor = cursor;
    // One flinch even if a hit crosses several thresholds. Its number of bursts is the total
    // crossed so far, so flinches grow as health runs out.
    Flinch(cursor);
}

void BossMeteor::burst(Vec2 at, int rubble, int clouds) const {
    const std::optional<Color> tint = _useRubbleColor ? std::optional(_rubbleColor) : std::nullopt;
    if (Particle_Polling* stones = Particle_Polling::instance_stone) stones->Spawn(at, rubble, tint);
    if (Particle_Polling* puffs = Particle_Polling::instance_cloud) puffs->Spawn(at, clouds);
}

Vec2 BossMeteor::scatter(Vec2 center, float radius) const {
    if (radius <= 0.01f) return center;
    // The square root spreads the points evenly over the disc; a plain random radius would crowd
    // them at the centre.
    return center + direction(cosmeticRandom(0, 360)) * (std::sqrt(cosmeticRandom(0, 1)) * radius);
}

void BossMeteor::Flinch(int bursts) {
    shake(Flinch_ShakeAmp, Flinch_ShakeTime);
    hitStop(Flinch_HitStop);
    Sound_manager::PlaySfx(SfxType::Pop);
    VibrationHelper::VibrateShort(30);
    if (Skin_trans && Flinch_PunchScale > 1) {
        stopPunch();
        _punchCo = start(punch());
    }
    _flinchCo.stop();
    _flinchCo = start(flinchBursts(std::max(1, bursts)));
}

// Scales up and back down in a straight line. With a scale of 1.2 over 0.2 s, the peak comes at
// 0.1 s. The last line sets the exact rest scale, which the frame steps may miss.
Step BossMeteor::punch() {
    const float half = std::max(0.01f, Flinch_PunchTime * 0.5f);
    for (float t = 0; t < 2 * half; t += Time::unscaledDelta()) {
        const float k = t < half ? t / half : 2 - t / half;
        Skin_trans->setScale(_skinRestScale * (1 + (Flinch_PunchScale - 1) * k));
        co_await nextFrame();
    }
    Skin_trans->setScale(_skinRestScale);
}

Step BossMeteor::flinchBursts(int count) {
    const float radius = stoneRadius() * Flinch_BurstRadiusMul;
    for (int i = 0; i < count; ++i) {
        if (i > 0) co_await realSeconds(Flinch_BurstInterval);
        burst(scatter(stoneCenter(), radius), Flinch_RubbleCount, Flinch_CloudCount);
    }
}

void BossMeteor::Explode() {
    if (!_running) return;
    _running = false;
    _boomCo = start(explosion());
}

Step BossMeteor::explosion() {
    // Centre and radius are fixed here and serve the bursts that come after the skin is hidden.
    const Vec2 center = node().worldPosition();
    const float radius = stoneRadius() * Boom_BurstRadiusMul;
    stopPunch();
    co_await realSeconds(Boom_PreHold);
    for (int i = 0; i < Boom_PreBurstCount; ++i) {
        burst(scatter(center, radius), Flinch_RubbleCount, Flinch_CloudCount);
        shake(Flinch_ShakeAmp, Flinch_ShakeTime);
        Sound_manager::PlaySfx(SfxType::Pop);
        co_await realSeconds(Boom_PreBurstInterval);
    }
    setActive(Skin_trans.get(), false);
    if (OnVanished) OnVanished();
    hitStop(Boom_HitStop);
    Sound_manager::PlaySfx(SfxType::Pop);
    VibrationHelper::VibrateShort(30);

    const int bursts = std::max(1, Boom_BurstCount);
    // The totals are shared out by whole division, at least 1 each: 20 pieces over 6 bursts make 3
    // each, 18 in all.
    const int rubble = std::max(1, Boom_RubbleCount / bursts), clouds = std::max(1, Boom_CloudCount / bursts);
    // 6 bursts with 2 repeats shake at bursts 0 and 3. Rounding down can add one: 7 with 3 shake
    // at 0, 2, 4 and 6.
    const int shakeEvery = std::max(1, bursts / std::max(1, Boom_ShakeRepeat));
    for (int i = 0; i < bursts; ++i) {
        if (i > 0) co_await realSeconds(Boom_BurstInterval);
        burst(i == 0 ? center : scatter(center, radius), rubble, clouds);
        if (i % shakeEvery == 0) shake(Boom_ShakeAmp, Boom_ShakeTime);
    }
    if (Boom_WinDelay > 0) co_await realSeconds(Boom_WinDelay);
    node().setActive(false);
    if (OnDestroyed) OnDestroyed();
}

// Mixes the id's bits so that neighbouring ids get unlike offsets, then maps the low 16 bits onto
// 0 to 31 seconds. The same id gives the same offset each time.
float MeteorFireSpriteSetup::OffsetOf(std::uint32_t instanceId) {
    std::uint32_t h = instanceId ^ (instanceId >> 16);
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFu) / 65535.f * 31.f;
}

void MeteorFireSpriteSetup::onCreate() {
    instanceId_ = nextInstanceId_++;
    restScale_ = node().scale();
    if ((renderer_ = node().get<SpriteRenderer>())) restAlpha_ = renderer_->color.a;
}

void MeteorFireSpriteSetup::onEnable() {
    runtimeTimeOffset_ = useRandomTimeOffset ? OffsetOf(instanceId_) : timeOffset;
}

void MeteorFireSpriteSetup::onUpdate() {
    const float t = static_cast<float>(Time::time()) + runtimeTimeOffset_;
    // The weights add up to 1, so the wave stays within -1 and 1, and the alpha below within 0.76
    // and 1 of its rest value.
    const float wave = std::sin(t * flickerRate) * 0.6f + std::sin(t * flickerRate * 2.3f) * 0.4f;
    // Width moves against height, at 0.4 of the strength: with flickerScale 0.1 and a wave of 1,
    // the flame is 1.1 times as tall and 0.96 times as wide.
    node().setScale(
        {restScale_.x * (1 - flickerScale * 0.4f * wave), restScale_.y * (1 + flickerScale * wave)});
    if (renderer_) renderer_->color.a = restAlpha_ * (0.88f + 0.12f * wave);
}

} // namespace qv
