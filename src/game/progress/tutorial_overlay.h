#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class Text;

// Placed inside a control that a hand points at, to say where and how.
class TutorialAnchor final : public Component {
public:
    enum class FlipMode { Auto, ForceLeft, ForceRight };

    FlipMode flip = FlipMode::Auto;
    Vec2 offset{0};
    // Off: the fingertip offset and the edge shift are left out, and the hand's own position is the point.
    bool tipOnAnchor = true;
    // On: the fingertip rests on the point itself, not at the edge of the control.
    bool pinTipExactly = false;
    FIELDS(flip, offset, tipOnAnchor, pinTipExactly)
};

ENUM_NAMES(TutorialAnchor::FlipMode, Auto, ForceLeft, ForceRight)

// A hand that follows a control every frame and pokes at it, mirrored so that it stays on screen, its
// fingertip resting at the edge of the control rather than over what the control shows.
class TutorialHand_UI final : public Component {
public:
    // From the hand's position to its fingertip, which is up and to the left.
    static inline const Vec2 TipOffset{40.5f, -43.2f};
    static constexpr float MaxEdgeShift = 220;
    // Half the hand's square, for keeping it on screen.
    static constexpr float VisualExtent = 49.5f;
    static Vec2 PokeDir();

    Vec2 offset{0};
    float pokeDistance = 24, pokeCycle = 1, pokeInRatio = 0.16f, pokeOutRatio = 0.34f;
    bool disableEdgeAvoid = false;
    float edgePadding = 0;
    // Kept upright beside the hand, on the side away from the fingertip.
    Ref<Node> caption;
    FIELDS(offset, pokeDistance, pokeCycle, pokeInRatio, pokeOutRatio, disableEdgeAvoid, edgePadding, caption)

    // Hides the hand when the control is missing or inactive, and while a press where it pokes would not
    // reach the control, as when a popup covers it.
    void Show(Node* target);
    // A thing on the road rather than a control.
    void ShowSceneObject(Node* target);
    void Hide();

    Node* target() const { return target_; }
    // 0 to 1: how far into its poke the hand is at this moment.
    float PokeAmount() const;
    // Where the fingertip reaches at the deepest of its poke, in world space: where a finger would tap.
    Vec2 PokePoint() const;

private:
    struct Placement {
        Vec2 shift{0};
        float spill = 0;
    };

    void onCreate() override;
    void onLateUpdate() override;

    void place();
    std::optional<Vec2> pointInWorld() const;
    Vec2 baseOffset() const;
    Vec2 edgeShift(Vec2 point, bool flipX, bool flipY) const;
    Placement placementFor(Vec2 point, bool flipX, bool flipY, float poke) const;
    float screenSpill(Vec2 point, Vec2 shift) const;
    bool useTipOffset() const;
    bool pressable() const;
    void mirror(bool flipX, bool flipY);
    void placeCaption(bool flipX, bool flipY);

    Ref<Node> target_, sceneTarget_;
    Ref<TutorialAnchor> anchor_;
    std::vector<Ref<Text>> texts_;
    Ref<Node> flipTarget_;
    // The caption's pivot and place as the layout gives them, read at the first placement.
    std::optional<std::pair<Vec2, Vec2>> captionPlace_;
    // Which way from its own place the caption is turned, worked out again at each Show.
    Vec2 captionSide_{1}, captionReach_{1};
    bool captionDue_ = true;
    // The last placement, for PokePoint.
    Vec2 point_{0}, edge_{0};
    bool flipX_ = false, flipY_ = false;
};

// Loops between two controls: presses at the first, travels to the second and lets go there.
class TutorialArrow_UI final : public Component {
public:
    Ref<Node> target0, target1;
    float moveDuration = 1.2f, pauseAtTarget = 0.15f;
    Vec2 offset{0};
    float scaleSmall = 0.8f, scaleDuration = 0.15f;
    FIELDS(target0, target1, moveDuration, pauseAtTarget, offset, scaleSmall, scaleDuration)

    void SetTargets(Node* from, Node* to);
    bool looping() const { return loop_.running(); }
    // Whether a drag from one to the other can be made: a popup over either, as over the grid, would take it.
    static bool CanBeDragged(const Node& from, const Node& to);

private:
    void onEnable() override;
    void onDisable() override;
    // It steps aside, its targets kept, while they cannot be dragged.
    void onLateUpdate() override;

    bool targetsValid() const;
    Vec2 placeOf(const Node& target) const;
    void moveTo(Vec2 world);
    Step run();
    Step scaleTo(float goal);

    StepHandle loop_;
};

// The hands and the arrow of the guide, over every popup. It takes no touch of its own, so what it points at
// is pressed through it, and it stays open for the whole run.
class PopupTutorialOverlay final : public CommonUIBase, public IBackBlocked {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupTutorialOverlay";

    Ref<TutorialHand_UI> Hand_Challenge, Hand_GunOpen, Hand_GunBuy, Hand_Rebirth, Hand_UnitAdd;
    Ref<TutorialArrow_UI> ArrowMerge;

    // Null before the boot has opened it.
    static PopupTutorialOverlay* Get();
    void HideAll();

private:
    void onCreate() override;

    FIELDS_WITH(CommonUIBase, Hand_Challenge, Hand_GunOpen, Hand_GunBuy, Hand_Rebirth, Hand_UnitAdd,
                ArrowMerge)
};

} // namespace qv
