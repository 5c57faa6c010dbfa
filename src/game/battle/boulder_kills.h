#pragma once

#include "engine/physics/layer.h"
#include "game/battle/round_part.h"

namespace qv {

// What a boulder's death means: its split, and the count that wins the round.
class BoulderKills : public RoundPart {
public:
    // The pieces fan out over this many degrees.
    float SplitSpreadAngle = 55, SplitSpeedMult = 1.35f;
    float SplitSiblingGap = 0.2f, SplitSiblingOverlap = 0;
    // The "Unit" layer when empty.
    LayerMask SplitUnitLayer;

    // Kills that win the round, and those still to go.
    int StageCount_Max = 0, StageCount_Now = 0;
    float shareDone() const;

    void Boulder_Destroyed(Boulder* boulder);
    void Stage_Destroyed();

    // The gauge only grows within a round.
    void Gauge_Reload(float ratio);
    void Gauge_Reset();

    static float TierScaleRatio(int childTier);

private:
    struct SplitPlace {
        Vec2 center;
        bool airDrop;
    };

    void Split(const Boulder& parent);
    SplitPlace placeToSplit(const Boulder& parent, float childRadius, float halfLine) const;
    void CompensateMissingSubtree(int tier);
    void reportProgress() const;

    float gaugeShown_ = 0;

    FIELDS(SplitSpreadAngle, SplitSpeedMult, SplitSiblingGap, SplitSiblingOverlap, SplitUnitLayer)
};

} // namespace qv
