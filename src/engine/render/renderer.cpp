/*
 * Keeps the list of live renderers and finds the sorting group around each. The group is searched
 * for on demand and cached until forgetGroup().
 */
#include "engine/render/renderer.h"

#include "engine/render/sorting_group.h"

namespace qv {
namespace {

// Never destroyed: the scene's renderers may outlive this file's statics.
std::vector<Renderer*>& listed() {
    static auto& renderers = *new std::vector<Renderer*>;
    return renderers;
}

std::uint64_t created = 0;

} // namespace

Renderer::Renderer() : creationNumber_(++created) {}

Renderer::~Renderer() {
    unlist();
}

std::span<Renderer* const> Renderer::allLive() {
    return listed();
}

SortingGroup* Renderer::findGroup() {
    // Climbs from the renderer's own node to the root. Null is an answer too, distinct from
    // unknown(), so having no group is also cached.
    for (const Node* at = &node(); group_ == unknown(); at = at->parent()) {
        SortingGroup* around = SortingGroup::mayBeLiveOn(*at) ? at->get<SortingGroup>() : nullptr;
        if (around && around != this && around->live())
            group_ = around;
        else if (!at->parent())
            group_ = nullptr;
    }
    return group_;
}

void Renderer::onEnable() {
    forgetGroup();
    if (slot_ >= 0) return;
    slot_ = static_cast<int>(listed().size());
    listed().push_back(this);
}

void Renderer::onDisable() {
    unlist();
}

void Renderer::unlist() {
    if (slot_ < 0) return;
    // The last entry fills the gap, which spares shifting the rest. When this is itself the last,
    // it is written over itself, so slot_ may be reset only at the end.
    Renderer* last = listed().back();
    listed()[slot_] = last;
    last->slot_ = slot_;
    listed().pop_back();
    slot_ = -1;
}

bool Renderer::drawUnder(Renderer&, Painter&) {
    return false;
}

} // namespace qv
