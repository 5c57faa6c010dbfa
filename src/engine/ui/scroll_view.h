#pragma once

#include "engine/ui/pointer.h"

namespace qv {

// Drags `content`, a child anchored to the top (or, when horizontal, the left), with inertia. Give the
// same node a Clip.
class ScrollView final : public PointerHandler {
public:
    Ref<Node> content;
    bool horizontal = false;
    FIELDS_WITH(PointerHandler, content, horizontal)

    // How far it is scrolled, from 0 to range().
    float offset() const;
    float range() const;
    void scrollTo(float offset);
    // Brings a node of the content as near to the middle as it can get.
    void reveal(const Node& item);

    bool wantsDrag() const override { return true; }
    void onPointerDown(const PointerEvent&) override { velocity_ = 0; }
    void onBeginDrag(const PointerEvent&) override;
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent&) override { dragging_ = false; }

private:
    void onDisable() override;
    void onLateUpdate() override;
    float along(Vec2 movement) const { return horizontal ? -movement.x : movement.y; }
    void place(float offset);

    float velocity_ = 0, draggedThisFrame_ = 0;
    bool dragging_ = false;
};

} // namespace qv
