#pragma once

#include "engine/physics/collider.h"

#include <bit>

namespace qv {

// Every present collider, by layer, with its world shape. A few hundred packed boxes are scanned faster
// than a tree of them could be kept up to date.
class ColliderIndex {
public:
    static ColliderIndex& get();

    void add(Collider& collider);
    void remove(Collider& collider);
    void noteMoved(const Collider& collider) { groups_[collider.layer.index()].anyMoved = true; }

    // Calls `visit(collider, shape)` for those whose bounds reach into `area`. It must change no collider.
    void forEachNear(const Rect& area, LayerMask mask, auto&& visit) {
        for (unsigned bits = mask.bits; bits; bits &= bits - 1) {
            const Group& group = refreshed(std::countr_zero(bits));
            for (size_t i = 0, count = group.bounds.size(); i < count; ++i)
                if (meet(area, group.bounds[i])) visit(*group.entries[i].collider, group.entries[i].shape);
        }
    }

    // Raises `entered` for each pair that began to overlap since the last call, oldest colliders first.
    void deliverTriggers();

private:
    struct Entry {
        Collider* collider;
        // New each time the collider becomes present, so that a pooled one is a stranger when reused.
        std::uint64_t serial;
        Shape shape;
    };
    struct Group {
        std::vector<Rect> bounds;
        std::vector<Entry> entries;
        int triggerCount = 0;
        bool anyMoved = false;
    };
    struct Swept {
        float start;
        // Of the second layer of a pair.
        bool second;
        size_t index;
    };
    struct Overlap {
        std::pair<std::uint64_t, std::uint64_t> serials;
        Collider *older, *newer;
    };

    static bool meet(const Rect& a, const Rect& b) {
        return (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.y <= b.max.y) & (b.min.y <= a.max.y);
    }

    const Group& refreshed(int layer);
    void collectOverlaps(int layerA, int layerB);
    bool stillHolds(const Overlap& overlap) const;

    Group groups_[Layer::maxCount];
    std::uint64_t nextSerial_ = 0;
    std::vector<Overlap> overlaps_, earlierOverlaps_;
    std::vector<Swept> sweep_;
};

} // namespace qv
