#pragma once

#include "engine/physics/layer.h"
#include "engine/physics/shape.h"
#include "engine/scene/ref.h"
#include "engine/scene/time.h"
#include "game/squad/battlefield.h"

namespace qv {

class Boulder;
class Unit;
class Unit_manager;

// The front line: one progress value that keeps the squad just within range of the nearest boulder, and
// each unit's place behind it.
class UnitSquad {
public:
    enum class SquadState { Idle, Engage, Manual };

    struct Slot {
        Vec2 position, tangent;
    };

    explicit UnitSquad(Unit_manager& owner) : owner_(owner) {}

    // Room between the start and the idle line for the columns of a full squad to wait in.
    float IdleLineOffset = 6;
    float AdvanceSpeed = 5, RetreatSpeed = 9, ReturnSpeed = 4, FallbackDeadband = 1.5f;
    float ColumnGap = 4.5f, IdleColumnGap = 2.4f, RangeMargin = 1, UnarmedBackOffset = 5;
    float SpeedJitter = 0.05f, DepartJitter = 0.3f, ArriveRadiusMin = 0.3f, ArriveRadiusMax = 0.6f;
    float ManualReleaseHold = 1, TargetHoldTime = 0.3f;
    float FlatTrackRatio = 0.5f, FlatTrackMaxShift = 4;

    SquadState State = SquadState::Idle;
    float FrontProgress = 0;
    bool FallingBack = false;
    // The boulder that the squad faces.
    Ref<Boulder> Focus;
    // Where the monster's head is, while the flat formation follows one.
    std::optional<float> FlatTrackX;

    void Tick();
    void SnapToIdle();
    void NotifyManualInput();
    bool SquadVisionEngaged() const { return visionEngaged_; }

    // On the ground's surface.
    Slot SlotWorld(const Unit& unit);

    // The layers of the ground that the road's probes meet, and whether they are as they were in the last
    // frame, as this frame's tick found them: what was worked out from them may then be kept.
    static LayerMask GroundLayers();
    bool GroundStayed() const { return groundStayedAt_ == Time::frameCount(); }
    Vec2 FlatSlotWorld(const Unit& unit) const;

private:
    void TickFlat();
    void TickRoad();
    void updateVision();
    bool anyoneSeesBoulder() const;
    void OnEngageBegin();
    void followThreat(const Boulder* threat, float cap);

    Boulder* ApproachingThreat() const;
    float StandDistance() const;
    float DepthBudget() const;
    float MeanProgress() const;
    Vec2 RoadPointAt(float progress);
    Vec2 solveRoadPoint(float progress) const;
    bool watchGround();

    Unit_manager& owner_;
    std::optional<RoadAxis> axis_;
    float idleLine_ = 0, floorLine_ = 0, flatShiftX_ = 0, targetExtra_ = 0;
    std::optional<std::int64_t> manualFrame_;
    double manualUntil_ = 0;
    bool wasEngaged_ = false, visionEngaged_ = false;
    std::optional<double> visionClearSince_;
    // This frame's road points, by twentieths of progress.
    std::vector<std::pair<int, Vec2>> roadCache_;
    // Those solved in this frame and the last, by their exact progress: each is solved again only once the
    // road's axis or its ground has moved.
    std::vector<std::pair<float, Vec2>> solved_, solvedBefore_;
    // The shapes of the ground that the road points stand on, in this frame and the last.
    std::vector<Shape> ground_, lastGround_;
    std::optional<std::int64_t> groundStayedAt_, groundWatchedAt_;
};

} // namespace qv
