#pragma once

#include "engine/scene/component.h"

namespace qv {

class Boulder;

// What a challenge or mine round decides for itself while it has the road.
class SideRound : public Component {
public:
    // World units a second.
    virtual float rollSpeed() const = 0;
    // The stage whose boulder art it uses.
    virtual int artStage() const = 0;
    virtual void boulderDamaged(Boulder&, float /*damageRatio*/) {}
    virtual void boulderDestroyed(Boulder& boulder) = 0;
    // In the mine at once; in a challenge after the house has fallen.
    virtual void houseReached() = 0;

    // The mine's own values.
    virtual float depthSpread() const { return 0; }
    virtual int rubbleCount() const { return 0; }
    virtual int poolNeed() const { return 0; }
};

} // namespace qv
