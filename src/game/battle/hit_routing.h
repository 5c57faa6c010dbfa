#pragma once

#include "engine/scene/geometry.h"

#include <concepts>
#include <map>
#include <string>

namespace qv {

class Collider;
class Vexnum;

// How a hit reaches its target, and how the floating texts of hits and pay are thinned out: in each square
// of the world at most one text in each cooldown, in game seconds.
class HitRouting {
public:
    struct Throttle {
        float bucket = 1.5f, damage = 0.12f, critical = 0.12f, money = 0.2f, roadMoney = 0;
    };

    // True when the collider is a target's, even a dead one's.
    static bool damage(Collider& coll, const Vexnum& amount);
    // The text is written only when it is to be shown: most hits are held off by the cooldown.
    void hitText(const Throttle& throttle, bool critical, Vec2 position, const std::invocable auto& text) {
        if (mayShow(throttle, position, critical ? throttle.critical : throttle.damage))
            showHit(critical, text(), position);
    }
    void moneyText(const Throttle& throttle, const std::string& text, Vec2 position);
    static void gemText(const std::string& text, Vec2 position);
    // Claims the place for a text, unless one appeared near it within the cooldown.
    bool claim(const Throttle& throttle, Vec2 position, float cooldown);
    // Forgets the places whose texts are long gone.
    void sweep();

private:
    // When a text last appeared in each cell.
    class CellClock {
    public:
        bool claim(float bucket, Vec2 position, float cooldown);
        void sweep();

    private:
        std::map<std::pair<int, int>, double> last_;
    };

    bool mayShow(const Throttle& throttle, Vec2 position, float cooldown);
    static void showHit(bool critical, const std::string& text, Vec2 position);

    // Whatever the style. The road's money texts keep a clock of their own, so that a kill's pay is never
    // held off by the hit that made it.
    CellClock texts_, roadMoney_;
};

} // namespace qv
