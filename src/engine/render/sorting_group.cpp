#include "engine/render/sorting_group.h"

#include <tuple>

namespace qv {

REGISTER_COMPONENT(SortingGroup)

void SortingGroup::draw(Painter& painter) {
    std::ranges::sort(members_, {}, [](const Renderer* member) {
        return std::tuple(member->layer, member->order, member->creationNumber());
    });
    for (Renderer* member : members_) guarded("draw", [&] { member->draw(painter); });
    members_.clear();
}

void SortingGroup::onEnable() {
    Renderer::onEnable();
    regroup();
}

void SortingGroup::onDisable() {
    Renderer::onDisable();
    regroup();
}

void SortingGroup::regroup() {
    for (Renderer* renderer : node().allInChildren<Renderer>()) renderer->forgetGroup();
}

} // namespace qv
