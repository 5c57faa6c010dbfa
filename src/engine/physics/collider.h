#pragma once

#include "engine/physics/layer.h"
#include "engine/physics/shape.h"
#include "engine/scene/component.h"

namespace qv {

class Body;

// A shape that follows its node's transform, scale included. It belongs to the nearest Body on the node or
// above it; without one it stands still. A solid collider pushes the solid ones of the layers that its own
// meets, and a trigger only reports them. Set `layer`, `trigger` and `friction` while it is disabled.
class Collider : public Component {
public:
    // When another collider begins to overlap this one and either is a trigger. Raised after the solve, so
    // a listener may do anything. Being disabled and enabled again counts as a new beginning.
    Event<Collider&> entered;

private:
    Ref<Body> body_;

    // What a move and the index's refresh of the shape read lie together, after what they do not, and so
    // next to a subclass's size: its place in the index, or -1 while queries do not see it.
    int slot_ = -1;
    bool moved_ = false, reshaped_ = false;

public:
    bool trigger = false;
    Layer layer;
    // Two surfaces mix as the square root of their product.
    float friction = 0;

private:
    Vec2 offset_{0};

public:
    Collider() : Component(HearsMoves()) {}

    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset) { reshape(offset_, offset); }

    Body* body() const;
    Vec2 position() const { return node().worldPosition(); }
    Shape worldShape() const;
    // The point itself when it lies inside.
    Vec2 closestPoint(Vec2 point) const { return worldShape().closestPoint(point); }

protected:
    void reshape(auto& member, auto value) {
        if (std::exchange(member, value) == value) return;
        reshaped_ = true;
        onMoved();
    }

private:
    friend class Body;
    friend class ColliderIndex;
    friend class Solver;

    // Around the offset.
    virtual Shape localShape() const = 0;

    void onEnable() final;
    void onDisable() final;
    void onMoved() final;
    void updatePresence();

public:
    template <class Self>
    static void listFields(FieldTable& table) {
        table.add<Self, &Collider::layer>("layer");
        table.add<Self, &Collider::trigger>("trigger");
        table.add<Self, &Collider::friction>("friction");
        table.add<Self, &Collider::offset_>("offset");
    }
};

// The size fields below are for layouts; use the setters once the collider is enabled.
class CircleCollider : public Collider {
public:
    float radius = 0.5f;
    FIELDS_WITH(Collider, radius)

    void setRadius(float value) { reshape(radius, value); }

private:
    Shape localShape() const override { return Shape::circle(Vec2(0), radius); }
};

// In a layout, give it no name of its own: `size` would then be the node's.
class BoxCollider : public Collider {
public:
    Vec2 size{1};
    FIELDS_WITH(Collider, size)

private:
    Shape localShape() const override;
};

// Convex, with three to eight points in order: "0 0; 4 0; 0 3".
class PolygonCollider : public Collider {
public:
    std::vector<Vec2> points;
    FIELDS_WITH(Collider, points)

private:
    Shape localShape() const override;
};

// A line without thickness that blocks from both sides.
class EdgeCollider : public Collider {
public:
    Vec2 from{0}, to{1, 0};
    FIELDS_WITH(Collider, from, to)

private:
    Shape localShape() const override { return {2, 0, {from, to}}; }
};

} // namespace qv
