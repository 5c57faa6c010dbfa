#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/battle/boulder_manager.h"
#include "game/battle/damage_text/damage_text_manager.h"
#include "game/battle/enemy.h"
#include "game/boot/gamemanager.h"

#include <map>

namespace qv {
namespace {

constexpr double sweepInterval = 5, staleAfter = 2;

struct Throttle {
    float bucket = 1.5f, damage = 0.12f, critical = 0.12f, money = 0.2f, roadMoney = 0;
};

// The scene's, or the built-in one before the scene is there.
Throttle throttle() {
    const Gamemanager* scene = Gamemanager::instance.get();
    if (!scene) return {};
    return {scene->TextBucketSize, scene->DamageTextCooldown, scene->CriticalTextCooldown,
            scene->MoneyTextCooldown, scene->RoadMoneyTextCooldown};
}

// When a text last appeared in each cell.
class CellClock {
public:
    bool claim(Vec2 position, float cooldown) {
        const float size = std::max(throttle().bucket, 0.01f);
        const std::pair cell(roundToInt(position.x / size), roundToInt(position.y / size));
        const auto [entry, fresh] = last_.try_emplace(cell, Time::time());
        if (!fresh && Time::time() - entry->second < cooldown) return false;
        entry->second = Time::time();
        return true;
    }

    void sweep() {
        std::erase_if(last_, [](const auto& entry) { return Time::time() - entry.second > staleAfter; });
    }

private:
    std::map<std::pair<int, int>, double> last_;
};

// Whatever the style. The road's money texts keep a clock of their own, so that a kill's pay is never held
// off by the hit that made it.
CellClock textCooldowns, roadMoneyCooldowns;

void showText(std::string_view style, std::string_view text, Vec2 position) {
    if (Camera::main()) DamageTextManager::Instance().ShowDamageText(style, text, position);
}

bool mayShowText(Vec2 position, float cooldown) {
    return Camera::main() && Gamemanager::CanSpawnText(position, cooldown);
}

// A hit's number, written only when it is to be shown: most hits are held off by the cooldown.
void showHitText(bool critical, Vec2 position, const std::invocable auto& text) {
    if (!mayShowText(position, critical ? throttle().critical : throttle().damage)) return;
    if (critical)
        showText("critical", "+" + text(), position);
    else
        showText("damage", text(), position);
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
    showHitText(is_Cri, BulletPos, [&] { return str; });
    return true;
}

bool Gamemanager::Damage_Collider(Collider& coll, const Vexnum& Damage, Vec2 BulletPos, bool is_Cri) {
    if (!Damage_Tag(coll, Damage)) return false;
    showHitText(is_Cri, BulletPos, [&] { return Damage.Vexnum_change(); });
    return true;
}

void Gamemanager::Damage_Txt_Spawn(const std::string& str, Vec2 Pos) {
    showHitText(false, Pos, [&] { return str; });
}

void Gamemanager::Critical_Txt_Spawn(const std::string& str, Vec2 Pos) {
    showHitText(true, Pos, [&] { return str; });
}

void Gamemanager::Money_Txt_Spawn(const std::string& Money_str, Vec2 Pos) {
    const bool shown = Boulder_manager::Active()
                           ? Camera::main() && roadMoneyCooldowns.claim(Pos, throttle().roadMoney)
                           : mayShowText(Pos, throttle().money);
    if (shown) showText("money", "+" + Money_str, Pos);
}

void Gamemanager::Dia_Txt_Spawn(int Count, Vec2 Pos) {
    showText("dia", fmt::format("+{}", Count), Pos);
}

void Gamemanager::Dia_Devide_Txt_Spawn(const std::string& str, Vec2 Pos) {
    showText("dia", str, Pos);
}

bool Gamemanager::CanSpawnText(Vec2 worldPos, float cooldown) {
    return textCooldowns.claim(worldPos, cooldown);
}

Step Gamemanager::CleanupTextCooldowns() {
    for (;;) {
        co_await seconds(sweepInterval);
        textCooldowns.sweep();
        roadMoneyCooldowns.sweep();
    }
}

} // namespace qv
