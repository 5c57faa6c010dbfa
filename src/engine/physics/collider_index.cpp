#include "engine/physics/collider_index.h"

#include "engine/physics/body.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace qv {

ColliderIndex& ColliderIndex::get() {
    // Never torn down, like the scene whose components it holds.
    static ColliderIndex& index = *new ColliderIndex;
    return index;
}

void ColliderIndex::add(Collider& collider) {
    Group& group = groups_[collider.layer.index()];
    collider.slot_ = static_cast<int>(group.entries.size());
    const bool bodied = collider.body() != nullptr;
    group.entries.push_back({&collider, nextSerial_++, bodied});
    group.bounds.emplace_back();
    group.triggerCount += collider.trigger;
    group.bodiedCount += bodied;
    collider.moved_ = group.anyMoved = group.unordered = true;
}

void ColliderIndex::remove(Collider& collider) {
    Group& group = groups_[collider.layer.index()];
    const int slot = collider.slot_;
    group.bodiedCount -= group.entries.at(slot).bodied;
    group.entries[slot] = group.entries.back();
    group.bounds[slot] = group.bounds.back();
    group.entries[slot].collider->slot_ = slot;
    group.entries.pop_back();
    group.bounds.pop_back();
    group.triggerCount -= collider.trigger;
    group.unordered = true;
    collider.slot_ = -1;
}

void ColliderIndex::noteBodied(const Collider& collider) {
    if (collider.slot_ < 0) return;
    Group& group = groups_[collider.layer.index()];
    if (!std::exchange(group.entries[collider.slot_].bodied, true)) ++group.bodiedCount;
}

const ColliderIndex::Group& ColliderIndex::refreshed(int layer) {
    Group& group = groups_[layer];
    const bool bodiesMoved = group.bodiedCount > 0 && group.bodyMovesSeen != bodyMoves_;
    if (!std::exchange(group.anyMoved, false) && !bodiesMoved) return group;
    group.bodyMovesSeen = bodyMoves_;
    for (size_t i = 0; i < group.entries.size(); ++i) {
        Entry& entry = group.entries[i];
        const bool moved = std::exchange(entry.collider->moved_, false);
        if (!moved && !(bodiesMoved && entry.bodied)) continue;
        // It may have been put below a body since it came.
        if (moved && !entry.bodied && entry.collider->node().findInParents<Body>()) {
            entry.bodied = true;
            ++group.bodiedCount;
        }
        // Of those below bodies, most of the time only some have moved.
        const Affine& placed = entry.collider->node().worldTransform();
        if (!moved && std::memcmp(&placed, &entry.placed, sizeof placed) == 0) continue;
        entry.placed = placed;
        entry.shape = entry.collider->worldShape();
        group.bounds[i] = entry.shape.bounds();
        group.unordered = true;
    }
    return group;
}

namespace {

float startOf(const Rect& bounds, int axis) {
    return std::isnan(bounds.min[axis]) ? std::numeric_limits<float>::infinity() : bounds.min[axis];
}

} // namespace

const ColliderIndex::Group& ColliderIndex::ordered(int layer) {
    refreshed(layer);
    Group& group = groups_[layer];
    if (!std::exchange(group.unordered, false)) return group;
    // Slots past the end went with removals; new ones come last.
    const auto count = static_cast<std::uint32_t>(group.entries.size());
    std::erase_if(group.byStart, [&](std::uint32_t slot) { return slot >= count; });
    const size_t kept = group.byStart.size();
    for (auto slot = static_cast<std::uint32_t>(kept); slot < count; ++slot) group.byStart.push_back(slot);

    const bool turned = chooseAxis(group);
    group.widest = 0;
    for (const Rect& bounds : group.bounds)
        group.widest = std::fmax(group.widest, bounds.max[group.axis] - bounds.min[group.axis]);

    const auto before = [&, axis = group.axis](std::uint32_t a, std::uint32_t b) {
        return startOf(group.bounds[a], axis) < startOf(group.bounds[b], axis);
    };
    if (turned || count - kept > count / 8) {
        std::ranges::sort(group.byStart, before);
    } else {
        // Little moves between two queries, so most slots are already in place.
        for (size_t i = 1; i < count; ++i) {
            const std::uint32_t slot = group.byStart[i];
            size_t j = i;
            for (; j > 0 && before(slot, group.byStart[j - 1]); --j) group.byStart[j] = group.byStart[j - 1];
            group.byStart[j] = slot;
        }
    }
    return group;
}

// Which axis leaves fewer colliders to look through depends on where the queries fall as much as on how the
// crowd lies, so each is measured on the queries themselves. The one in use is kept while it does better,
// and the other is tried again now and then.
bool ColliderIndex::chooseAxis(Group& group) {
    if (group.queries < queriesPerTrial) return false;
    group.looks[group.axis] = static_cast<float>(group.looked) / static_cast<float>(group.queries);
    group.looked = group.queries = 0;
    const int other = 1 - group.axis;
    if (group.looks[other] >= group.looks[group.axis] && ++group.trialsKept % trialsBetweenTries != 0)
        return false;
    group.axis = other;
    group.trialsKept = 0;
    return true;
}

void ColliderIndex::near(const Group& group, const Rect& area, std::vector<std::uint32_t>& slots) {
    const int axis = group.axis;
    const float from = area.min[axis] - group.widest;
    const auto first = std::ranges::partition_point(
        group.byStart, [&](std::uint32_t slot) { return startOf(group.bounds[slot], axis) < from; });
    auto slot = first;
    for (; slot != group.byStart.end() && startOf(group.bounds[*slot], axis) <= area.max[axis]; ++slot)
        if (meet(area, group.bounds[*slot])) slots.push_back(*slot);
    group.looked += static_cast<std::uint32_t>(slot - first);
    ++group.queries;
    std::ranges::sort(slots);
}

std::vector<std::uint32_t>& ColliderIndex::spareSlots() {
    if (depth_ == slotLists_.size()) slotLists_.emplace_back();
    std::vector<std::uint32_t>& slots = slotLists_[depth_++];
    slots.clear();
    return slots;
}

void ColliderIndex::notePair(const Entry& entry, const Entry& other) {
    const Entry *a = &entry, *b = &other;
    if (!a->collider->trigger && !b->collider->trigger) return;
    if (a->collider->body() == b->collider->body() && a->collider->body()) return;
    if (!a->shape.overlaps(b->shape)) return;
    if (a->serial > b->serial) std::swap(a, b);
    overlaps_.push_back({{a->serial, b->serial}, a->collider, b->collider});
}

// Each collider of the smaller layer is looked up among the larger one's.
void ColliderIndex::collectBetween(int layerA, int layerB) {
    if (groups_[layerA].entries.size() > groups_[layerB].entries.size()) std::swap(layerA, layerB);
    const Group& fewer = refreshed(layerA);
    const bool indexed = groups_[layerB].entries.size() > scannedWhole;
    const Group& more = indexed ? ordered(layerB) : refreshed(layerB);
    const Found found(*this);
    for (size_t i = 0; i < fewer.entries.size(); ++i) {
        found.slots.clear();
        if (indexed) {
            near(more, fewer.bounds[i], found.slots);
        } else {
            for (size_t j = 0; j < more.bounds.size(); ++j)
                if (meet(fewer.bounds[i], more.bounds[j]))
                    found.slots.push_back(static_cast<std::uint32_t>(j));
        }
        for (std::uint32_t j : found.slots) notePair(fewer.entries[i], more.entries[j]);
    }
}

// Swept along the group's axis: each pair whose spans on it meet is met once, by the one that starts first.
// Bounds that are not a number come last, and meet nothing.
void ColliderIndex::collectOverlaps(int layerA, int layerB) {
    if (layerA != layerB) return collectBetween(layerA, layerB);
    const Group& group = ordered(layerA);
    const std::vector<std::uint32_t>& byStart = group.byStart;
    const int axis = group.axis;
    for (size_t i = 0; i < byStart.size(); ++i) {
        const Rect& area = group.bounds[byStart[i]];
        for (size_t j = i + 1;
             j < byStart.size() && startOf(group.bounds[byStart[j]], axis) <= area.max[axis]; ++j)
            if (meet(area, group.bounds[byStart[j]]))
                notePair(group.entries[byStart[i]], group.entries[byStart[j]]);
    }
}

// An earlier listener may have switched either party off, or off and on again for another use.
bool ColliderIndex::stillHolds(const Overlap& overlap) const {
    const auto unchanged = [this](const Collider& collider, std::uint64_t serial) {
        return collider.slot_ >= 0 &&
               groups_[collider.layer.index()].entries[collider.slot_].serial == serial;
    };
    return unchanged(*overlap.older, overlap.serials.first) &&
           unchanged(*overlap.newer, overlap.serials.second);
}

void ColliderIndex::deliverTriggers() {
    std::swap(overlaps_, earlierOverlaps_);
    overlaps_.clear();
    for (int a = 0; a < Layer::maxCount; ++a) {
        if (groups_[a].entries.empty()) continue;
        const LayerMask met = LayerMask::metBy(groups_[a].entries[0].collider->layer);
        for (int b = a; b < Layer::maxCount; ++b)
            if (met.bits >> b & 1 && !groups_[b].entries.empty() &&
                groups_[a].triggerCount + groups_[b].triggerCount > 0)
                collectOverlaps(a, b);
    }
    std::ranges::sort(overlaps_, {}, &Overlap::serials);
    for (const Overlap& overlap : overlaps_) {
        if (std::ranges::binary_search(earlierOverlaps_, overlap.serials, {}, &Overlap::serials)) continue;
        guarded("trigger contact", [&] {
            if (stillHolds(overlap)) overlap.older->entered.raise(*overlap.newer);
            if (stillHolds(overlap)) overlap.newer->entered.raise(*overlap.older);
        });
    }
}

} // namespace qv
