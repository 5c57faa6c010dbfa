/*
 * Draws a frame's collected members as one unit and counts the live groups on each node. Enabling
 * or disabling makes the subtree's renderers forget their group, so that they search again. draw()
 * empties the list, so members must be added anew before the next one.
 */
#include "engine/render/sorting_group.h"

#include <tuple>
#include <unordered_map>

namespace qv {
namespace {

// How many live groups each node holds. Never destroyed: the scene's groups may outlive this file's statics.
std::unordered_map<const Node*, int>& liveOn() {
    static auto& counts = *new std::unordered_map<const Node*, int>;
    return counts;
}

} // namespace

REGISTER_COMPONENT(SortingGroup)

void SortingGroup::draw(Painter& painter) {
    std::ranges::sort(members_, {}, [](const Renderer* member) {
        return std::tuple(member->layer, member->order, member->creationNumber());
    });
    for (size_t i = 0; i < members_.size(); ++i) {
        Renderer* member = members_[i];
        bool joined = false;
        if (i + 1 < members_.size())
            guarded("draw", [&] { joined = member->drawUnder(*members_[i + 1], painter); });
        // A joined pair is used up: if the first of three draws with the second, the loop goes on
        // at the third.
        if (joined)
            ++i;
        else
            guarded("draw", [&] { member->draw(painter); });
    }
    members_.clear();
}

bool SortingGroup::mayBeLiveOn(const Node& node) {
    return liveOn().contains(&node);
}

SortingGroup::~SortingGroup() {
    count(false);
}

void SortingGroup::onEnable() {
    Renderer::onEnable();
    count(true);
    regroup();
}

void SortingGroup::onDisable() {
    Renderer::onDisable();
    count(false);
    regroup();
}

void SortingGroup::count(bool live) {
    // Repeated calls change nothing, so the destructor after onDisable() does not count down
    // twice. Entries are erased at zero because mayBeLiveOn() tests only for presence.
    if (std::exchange(counted_, live) == live) return;
    if (live)
        ++liveOn()[&node()];
    else if (const auto found = liveOn().find(&node()); found != liveOn().end() && --found->second == 0)
        liveOn().erase(found);
}

void SortingGroup::regroup() {
    for (Renderer* renderer : node().allInChildren<Renderer>()) renderer->forgetGroup();
}

} // namespace qv
