#pragma once

#include "engine/physics/collider.h"

#include <bit>
#include <deque>

namespace qv {

// Every present collider, by layer, with its world shape. A layer of a few dozen is scanned whole; a larger
// one keeps its colliders in order along x or y, whichever leaves its queries fewer to look through, from
// one query to the next, since they move little between them.
class ColliderIndex {
public:
    static ColliderIndex& get();

    void add(Collider& collider);
    void remove(Collider& collider);
    void noteMoved(const Collider& collider) { groups_[collider.layer.index()].anyMoved = true; }
    // Some body's node has moved, untold: every collider below a body may have.
    static void noteBodyMoved() { ++bodyMoves_; }
    // A body has come on the collider's node or above it.
    void noteBodied(const Collider& collider);

    // Calls `visit(collider, shape)` for those whose bounds reach into `area`, in the order of the layer's
    // list. It must change no collider.
    void forEachNear(const Rect& area, LayerMask mask, auto&& visit) {
        for (unsigned bits = mask.bits; bits; bits &= bits - 1) {
            const int layer = std::countr_zero(bits);
            if (groups_[layer].entries.size() <= scannedWhole) {
                const Group& group = refreshed(layer);
                for (size_t i = 0, count = group.bounds.size(); i < count; ++i)
                    if (meet(area, group.bounds[i]))
                        visit(*group.entries[i].collider, group.entries[i].shape);
                continue;
            }
            const Group& group = ordered(layer);
            const Found found(*this);
            near(group, area, found.slots);
            for (std::uint32_t i : found.slots) visit(*group.entries[i].collider, group.entries[i].shape);
        }
    }

    // Raises `entered` for each pair that began to overlap since the last call, oldest colliders first.
    void deliverTriggers();

private:
    struct Entry {
        Collider* collider;
        // New each time the collider becomes present, so that a pooled one is a stranger when reused.
        std::uint64_t serial;
        // Whether a body lies on its node or above, as last found.
        bool bodied;
        Shape shape;
        // The node's world transform that the shape was worked out from.
        Affine placed;
    };
    struct Group {
        std::vector<Rect> bounds;
        std::vector<Entry> entries;
        // Every slot, by the low edge of its bounds along the axis (x or y), those that are not a number
        // last; and the widest bounds along it, so that a query knows how far below it a collider that
        // reaches into it can start.
        std::vector<std::uint32_t> byStart;
        float widest = 0;
        int axis = 0;
        // How many colliders the queries looked through along each axis, on average, when it was last in use;
        // and the count of those since.
        float looks[2]{};
        mutable std::uint32_t looked = 0, queries = 0;
        int trialsKept = 0;
        int triggerCount = 0;
        // Its entries that lie below a body, and the count of bodies' moves when they were last looked at.
        int bodiedCount = 0;
        std::uint64_t bodyMovesSeen = 0;
        bool anyMoved = false, unordered = true;
    };
    // A query's list of slots. A visit may query again, so each depth has its own.
    struct Found {
        explicit Found(ColliderIndex& index) : index(index), slots(index.spareSlots()) {}
        ~Found() { index.depth_--; }
        ColliderIndex& index;
        std::vector<std::uint32_t>& slots;
    };
    struct Overlap {
        std::pair<std::uint64_t, std::uint64_t> serials;
        Collider *older, *newer;
    };

    static bool meet(const Rect& a, const Rect& b) {
        return (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.y <= b.max.y) & (b.min.y <= a.max.y);
    }

    static constexpr size_t scannedWhole = 32;
    static constexpr std::uint32_t queriesPerTrial = 256;
    static constexpr int trialsBetweenTries = 16;

    const Group& refreshed(int layer);
    const Group& ordered(int layer);
    static bool chooseAxis(Group& group);
    static void near(const Group& group, const Rect& area, std::vector<std::uint32_t>& slots);
    std::vector<std::uint32_t>& spareSlots();
    void collectOverlaps(int layerA, int layerB);
    void collectBetween(int layerA, int layerB);
    void notePair(const Entry& entry, const Entry& other);
    bool stillHolds(const Overlap& overlap) const;

    static inline std::uint64_t bodyMoves_ = 0;
    Group groups_[Layer::maxCount];
    std::uint64_t nextSerial_ = 0;
    std::vector<Overlap> overlaps_, earlierOverlaps_;
    std::deque<std::vector<std::uint32_t>> slotLists_;
    size_t depth_ = 0;
};

} // namespace qv
