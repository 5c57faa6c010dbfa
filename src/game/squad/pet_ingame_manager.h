#pragma once

#include "engine/scene/component.h"
#include "game/squad/battlefield.h"

namespace qv {

class Pet;
class Unit;

// Walks the equipped pets in a fan behind the lead unit. They neither fight nor block.
class Pet_Ingame_manager final : public Component {
public:
    static inline Ref<Pet_Ingame_manager> instance;

    // The first shows the first equipped pet, and so on; the rest stay inactive.
    std::vector<Ref<Pet>> Pets;

    void Pet_Reload();
    void Warp_ToUnits();

private:
    void onCreate() override { instance = this; }
    void onStart() override;
    void onFixedStep() override;

    void survey();
    std::optional<Vec2> baseAnchor() const;
    Vec2 slotAround(Vec2 anchor, const Pet& pet) const;
    // Active, and not knocked out.
    auto onField() const;

    void celebrate(const Unit* lead);
    void followLead(const Unit& lead);
    void waitForSquad();
    void MovePets(Vec2 anchor, bool anchorIsUnit);
    bool mustKeepUp(const Pet& pet, Vec2 lead) const;
    Vec2 pushOn(const Pet& pet) const;
    void RespawnAwaitingPets(const Unit& lead);

    float FormationRadius = 5, FormationSpreadDeg = 60;
    float StartMoveDistance = 2.5f, StopMoveDistance = 1.2f;
    float MinSpeed = 4, MaxSpeed = 20, FullSpeedDistance = 14, UnitSpeedMultiplier = 1.15f;
    float BehindSlack = 1, RetreatDetectSpeed = 0.5f;
    float PetSeparationRadius = 1.5f, PetSeparationStrength = 5, UnitAvoidRadius = 2, UnitAvoidStrength = 7;
    FIELDS(Pets, FormationRadius, FormationSpreadDeg, StartMoveDistance, StopMoveDistance, MinSpeed, MaxSpeed,
           FullSpeedDistance, UnitSpeedMultiplier, BehindSlack, RetreatDetectSpeed, PetSeparationRadius,
           PetSeparationStrength, UnitAvoidRadius, UnitAvoidStrength)

    // The way the squad advances, and the stretch of road that pets may use.
    Vec2 forward_{0, 1};
    std::optional<RoadStretch> limits_;
    Vec2 prevMainUnitPos_{0};
    float smoothedUnitSpeed_ = 0;
    bool hadUnit_ = false, anchorRetreating_ = false, celebrating_ = false;
};

} // namespace qv
