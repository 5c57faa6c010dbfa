#pragma once

#include "engine/ui/pointer.h"

namespace qv {

// Something that is tapped or picked up, and shows whether it would merge: a card, or a pet's equip slot.
// It animates on real time, so it feels the same at any game speed.
class DragHandle : public PointerHandler {
public:
    bool IsDragging() const { return _isDragging; }
    // Lets go without a drop.
    void ForceEndDrag();
    void PlaySpawnBounce();
    void ResetScale();

    bool wantsDrag() const final { return true; }
    void onPointerDown(const PointerEvent&) final;
    void onPointerUp(const PointerEvent&) final;
    void onClick(const PointerEvent& event) final;
    void onBeginDrag(const PointerEvent& event) final;
    void onDrag(const PointerEvent& event) final;
    void onEndDrag(const PointerEvent& event) final;

protected:
    void onCreate() override { _normalScale = node().scale(); }
    void onDisable() override;

    void swell(bool on);
    void showMarks(bool outline, bool upgrade);

    Ref<Node> FusionAble_obj, FusionUpgrade_obj;
    float PressScale = 0.9f, PressAnimDuration = 0.08f;
    // A tap counts only when it ends on the handle, not on any release.
    bool tapsOnClick = false;
    FIELDS_WITH(PointerHandler, FusionAble_obj, FusionUpgrade_obj, PressScale, PressAnimDuration, tapsOnClick)

private:
    struct Leg {
        float scale, seconds;
    };

    virtual bool holdsItem() const = 0;
    // Released without a drag.
    virtual void tapped() = 0;
    virtual void pickedUp() = 0;
    virtual void carried(Vec2 pointer) = 0;
    virtual void dropped(Vec2 pointer) = 0;
    virtual void dragCancelled() = 0;
    // Where it may be carried to, in its parent's space.
    virtual Vec2 confine(Vec2 position) const { return position; }

    void setLifted(bool lifted);
    void animate(std::vector<Leg> legs);
    Step scaleThrough(std::vector<Leg> legs);

    Vec2 _normalScale{1}, _dragOffset{0};
    bool _isDragging = false, _isPressed = false;
    StepHandle scaling_;
};

// The first T that is, or holds, something touchable under the point. What is being carried is not.
template <class T>
T* componentAt(Vec2 point) {
    for (const Node* node : Pointer::nodesAt(point))
        if (T* found = node->findInParents<T>()) return found;
    return nullptr;
}

// The short buzz of a drag that has found something to merge with.
void buzzForAim();

} // namespace qv
