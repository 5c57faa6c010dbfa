#pragma once

#include "game/squad/unit.h"

namespace qv {

class Bounce_Custom;
class Bounce_Position;
class Collider;
class Gun;
struct Shot;

// A unit's trigger finger: the cooldown, the spread and the recoil.
class UnitWeapon final : public UnitPart {
public:
    // After the unit's gun or stats have changed.
    void reload();
    void UpdateSpreadState();
    void fireWhenReady();
    // False when nothing could be fired.
    bool Attack(const Collider& target);

    // In degrees. Faster guns scatter wider.
    float SpreadMaxAngle() const;

    void UpdateGunVisibility();
    void Reset_GunDrawn() { gunDrawn_ = false; }

private:
    void onStart() override;
    static void PlayShootSfx(const Shot& shot);

    Ref<Gun> Gun_obj;
    Ref<Node> Unarmed_Marker;
    Ref<Bounce_Custom> Gun_bounce;
    Ref<Bounce_Position> Rebound_bounce;
    float SpreadAngleMin = 2, SpreadAngleMax = 25, SpreadGrowthRate = 0.3f, SpreadDecayMultiplier = 3;
    bool HideGunWhileIdle = true;
    FIELDS(Gun_obj, Unarmed_Marker, Gun_bounce, Rebound_bounce, SpreadAngleMin, SpreadAngleMax,
           SpreadGrowthRate, SpreadDecayMultiplier, HideGunWhileIdle)

    float atkCoolNow_ = 0, spreadAngle_ = 0;
    bool prevHadTarget_ = false, gunDrawn_ = false;
};

} // namespace qv
