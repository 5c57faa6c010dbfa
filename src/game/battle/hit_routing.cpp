/*
 * Passes damage on to the target behind a collider, and thins out floating texts by place and
 * time. Hits and pay first claim a cell on a clock, and pay uses a separate clock while a boulder
 * round is active. Gem texts skip the claim and appear whenever there is a main camera.
 */
#include "game/battle/hit_routing.h"

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/damage_text/damage_text_manager.h"
#include "game/battle/enemy.h"

namespace qv {
namespace {

// Cooldowns should stay below this: a swept cell counts as new, whatever cooldown is asked for.
constexpr double staleAfter = 2;

void showText(std::string_view style, std::string_view text, Vec2 position) {
    if (Camera::main()) DamageTextManager::Instance().ShowDamageText(style, text, position);
}

} // namespace

bool HitRouting::CellClock::claim(float bucket, Vec2 position, float cooldown) {
    const float size = std::max(bucket, 0.01f);
    // With a bucket of 1.5, the position (2, 0.5) falls in cell (1, 0). Two close positions on
    // either side of a cell's edge do not hold each other off.
    const std::pair cell(roundToInt(position.x / size), roundToInt(position.y / size));
    const auto [entry, fresh] = last_.try_emplace(cell, Time::time());
    // A refused claim leaves the time as it was, so a steady stream of hits still shows a text
    // after each cooldown.
    if (!fresh && Time::time() - entry->second < cooldown) return false;
    entry->second = Time::time();
    return true;
}

void HitRouting::CellClock::sweep() {
    std::erase_if(last_, [](const auto& entry) { return Time::time() - entry.second > staleAfter; });
}

bool HitRouting::damage(Collider& coll, const Vexnum& amount) {
    // A collider on an inactive node counts as no target.
    Enemy* target = coll.node().activeInHierarchy() ? EnemyColl::enemyOf(coll) : nullptr;
    if (target) target->Damaged(amount);
    return target;
}

bool HitRouting::mayShow(const Throttle& throttle, Vec2 position, float cooldown) {
    // The camera is checked first, so that a text nobody could see does not use up the cell.
    return Camera::main() && claim(throttle, position, cooldown);
}

void HitRouting::showHit(bool critical, const std::string& text, Vec2 position) {
    if (critical)
        showText("critical", "+" + text, position);
    else
        showText("damage", text, position);
}

void HitRouting::moneyText(const Throttle& throttle, const std::string& text, Vec2 position) {
    // With the default road cooldown of 0, a second text in the same frame still passes, because 0
    // is not less than 0.
    const bool shown = Boulder_manager::Active()
                           ? Camera::main() && roadMoney_.claim(throttle.bucket, position, throttle.roadMoney)
                           : mayShow(throttle, position, throttle.money);
    if (shown) showText("money", "+" + text, position);
}

void HitRouting::gemText(const std::string& text, Vec2 position) {
    showText("dia", text, position);
}

bool HitRouting::claim(const Throttle& throttle, Vec2 position, float cooldown) {
    return texts_.claim(throttle.bucket, position, cooldown);
}

void HitRouting::sweep() {
    texts_.sweep();
    roadMoney_.sweep();
}

} // namespace qv
