#include "engine/render/sorting_group.h"

#include <unordered_map>

namespace qv {
namespace {

std::unordered_map<const Node*, Ref<SortingGroup>> groupOfNode;

} // namespace

REGISTER_COMPONENT(SortingGroup)

const SortingGroup* SortingGroup::around(const Renderer& renderer) {
    for (const Node* node = &renderer.node(); node; node = node->parent()) {
        const auto found = groupOfNode.find(node);
        if (found != groupOfNode.end() && found->second.get() != &renderer) return found->second;
    }
    return nullptr;
}

void SortingGroup::onEnable() {
    Renderer::onEnable();
    groupOfNode[&node()] = this;
}

void SortingGroup::onDisable() {
    Renderer::onDisable();
    groupOfNode.erase(&node());
}

} // namespace qv
