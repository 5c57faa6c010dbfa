#include "engine/render/world.h"

#include "engine/host/application.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/sorting_group.h"

#include <tuple>

namespace qv {
namespace {

struct Entry {
    SortingLayer layer;
    int order;
    float depth;
    std::uint64_t creation;
    Renderer* renderer;

    auto key() const { return std::tie(layer, order, depth, creation); }
};

Entry entryOf(Renderer& renderer) {
    const float y = renderer.node().worldPosition().y + renderer.sortOffset;
    return {renderer.layer, renderer.order, std::isnan(y) ? 0 : -y, renderer.creationNumber(), &renderer};
}

} // namespace

void paintWorld(Painter& painter) {
    const Camera* camera = Camera::main();
    if (!camera) return;

    static std::vector<Entry> entries;
    entries.clear();
    for (Renderer* renderer : Renderer::allLive()) {
        if (SortingGroup* group = renderer->group())
            group->addMember(*renderer);
        else
            entries.push_back(entryOf(*renderer));
    }
    std::ranges::sort(entries, [](const Entry& a, const Entry& b) { return a.key() < b.key(); });

    const Rect screen = Screen::rect();
    painter.setView({camera->screenToWorld(screen.min), camera->screenToWorld(screen.max)});
    if (camera->screenRect() != screen) painter.setClip(camera->worldRect());
    for (const Entry& entry : entries) guarded("draw", [&] { entry.renderer->draw(painter); });
    painter.setClip(std::nullopt);
}

} // namespace qv
