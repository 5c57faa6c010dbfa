#include "engine/render/sorting_group.h"

#include <tuple>

namespace qv {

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
        if (joined)
            ++i;
        else
            guarded("draw", [&] { member->draw(painter); });
    }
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
