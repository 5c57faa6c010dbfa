#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/damage_text/damage_text_manager.h"
#include "game/battle/enemy.h"
#include "game/boot/gamemanager.h"

#include <map>

namespace qv {
namespace {

constexpr float BUCKET_SIZE = 1.5f;
constexpr float DAMAGE_TEXT_COOLDOWN = 0.12f, CRITICAL_TEXT_COOLDOWN = 0.12f, MONEY_TEXT_COOLDOWN = 0.2f;
constexpr double sweepInterval = 5, staleAfter = 2;

// When a text last appeared in each cell, whatever its style.
std::map<std::pair<int, int>, double> textCooldowns;

void showText(std::string_view style, std::string_view text, Vec2 position) {
    if (Camera::main()) DamageTextManager::Instance().ShowDamageText(style, text, position);
}

bool mayShowText(Vec2 position, float cooldown) {
    return Camera::main() && Gamemanager::CanSpawnText(position, cooldown);
}

} // namespace

bool Gamemanager::Damage_Tag(Collider& coll, const Vexnum& Damage) {
    Enemy* target = coll.node().activeInHierarchy() ? EnemyColl::enemyOf(coll) : nullptr;
    if (target) target->Damaged(Damage);
    return target;
}

bool Gamemanager::Damage_Collider(Collider& coll, const Vexnum& Damage, Vec2 BulletPos,
                                  const std::string& str, bool is_Cri) {
    if (!Damage_Tag(coll, Damage)) return false;
    if (is_Cri)
        Critical_Txt_Spawn(str, BulletPos);
    else
        Damage_Txt_Spawn(str, BulletPos);
    return true;
}

bool Gamemanager::Damage_Collider(Collider& coll, const Vexnum& Damage, Vec2 BulletPos, bool is_Cri) {
    return Damage_Collider(coll, Damage, BulletPos, Damage.Vexnum_change(), is_Cri);
}

void Gamemanager::Damage_Txt_Spawn(const std::string& str, Vec2 Pos) {
    if (mayShowText(Pos, DAMAGE_TEXT_COOLDOWN)) showText("damage", str, Pos);
}

void Gamemanager::Critical_Txt_Spawn(const std::string& str, Vec2 Pos) {
    if (mayShowText(Pos, CRITICAL_TEXT_COOLDOWN)) showText("critical", "+" + str, Pos);
}

void Gamemanager::Money_Txt_Spawn(const std::string& Money_str, Vec2 Pos) {
    if (Boulder_manager::Active() || mayShowText(Pos, MONEY_TEXT_COOLDOWN))
        showText("money", "+" + Money_str, Pos);
}

void Gamemanager::Dia_Txt_Spawn(int Count, Vec2 Pos) {
    showText("dia", fmt::format("+{}", Count), Pos);
}

void Gamemanager::Dia_Devide_Txt_Spawn(const std::string& str, Vec2 Pos) {
    showText("dia", str, Pos);
}

bool Gamemanager::CanSpawnText(Vec2 worldPos, float cooldown) {
    const std::pair cell(roundToInt(worldPos.x / BUCKET_SIZE), roundToInt(worldPos.y / BUCKET_SIZE));
    const auto [entry, fresh] = textCooldowns.try_emplace(cell, Time::time());
    if (!fresh && Time::time() - entry->second < cooldown) return false;
    entry->second = Time::time();
    return true;
}

Step Gamemanager::CleanupTextCooldowns() {
    for (;;) {
        co_await seconds(sweepInterval);
        std::erase_if(textCooldowns,
                      [](const auto& entry) { return Time::time() - entry.second > staleAfter; });
    }
}

} // namespace qv
