#include "engine/render/world.h"

#include "engine/host/application.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/sorting_group.h"

#include <tuple>

namespace qv {
namespace {

struct Entry {
    // The creation number of the group around it, or 0.
    std::uint64_t group;
    SortingLayer layer;
    int order;
    float depth;
    std::uint64_t creation;
    Renderer* renderer;

    auto key() const { return std::tie(group, layer, order, depth, creation); }
};

Entry entryOf(Renderer& renderer) {
    const SortingGroup* group = SortingGroup::around(renderer);
    const float y = group ? 0 : renderer.node().worldPosition().y + renderer.sortOffset;
    return {group ? group->creationNumber() : 0, renderer.layer, renderer.order, std::isnan(y) ? 0 : -y,
            renderer.creationNumber(),           &renderer};
}

void drawGroup(Painter& painter, std::span<const Entry> sorted, std::uint64_t group) {
    for (const Entry& entry : std::ranges::equal_range(sorted, group, {}, &Entry::group)) {
        if (typeid(*entry.renderer) == typeid(SortingGroup))
            drawGroup(painter, sorted, entry.creation);
        else
            guarded("draw", [&] { entry.renderer->draw(painter); });
    }
}

} // namespace

void paintWorld(Painter& painter) {
    const Camera* camera = Camera::main();
    if (!camera) return;

    static std::vector<Entry> entries;
    entries.clear();
    for (Renderer* renderer : Renderer::allLive()) entries.push_back(entryOf(*renderer));
    std::ranges::sort(entries, [](const Entry& a, const Entry& b) { return a.key() < b.key(); });

    const Rect screen = Screen::rect();
    painter.setView({camera->screenToWorld(screen.min), camera->screenToWorld(screen.max)});
    if (camera->screenRect() != screen) painter.setClip(camera->worldRect());
    drawGroup(painter, entries, 0);
    painter.setClip(std::nullopt);
}

} // namespace qv
