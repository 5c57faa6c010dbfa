#include "engine/render/world.h"

#include "engine/host/application.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/render_texture.h"
#include "engine/render/sorting_group.h"

#include <algorithm>
#include <tuple>

namespace qv {
namespace {

struct Entry {
    SortingLayer layer;
    int order;
    float depth;
    // Its place in the last frame's order.
    int last;
    std::uint64_t creation;
    Renderer* renderer;

    auto key() const { return std::tie(layer, order, depth, creation); }
    bool operator<(const Entry& other) const { return key() < other.key(); }
};

// The keys are all different, so any sort gives one order. From one frame to the next few renderers change
// places, so the entries are laid out in the last frame's order and then only the few that moved are moved.
// Everything it reads of a renderer is in its entry, so the renderers themselves stay untouched.
void sortFromLastOrder(std::vector<Entry>& entries) {
    // Which entry takes each of the last frame's places, or -1.
    static std::vector<int> placed;
    static std::vector<Entry> laidOut;
    const int count = static_cast<int>(entries.size());
    placed.assign(entries.size(), -1);
    laidOut.clear();
    for (int i = 0; i < count; ++i) {
        const int last = entries[i].last;
        if (last >= 0 && last < count && placed[last] < 0)
            placed[last] = i;
        else
            entries[i].last = -1;
    }
    for (const int i : placed)
        if (i >= 0) laidOut.push_back(entries[i]);
    for (const Entry& entry : entries)
        if (entry.last < 0) laidOut.push_back(entry);
    entries.swap(laidOut);
    for (auto next = entries.begin(); next != entries.end(); ++next) {
        if (next == entries.begin() || !(*next < *(next - 1))) continue;
        // Most move a few places: look back one by one before searching the rest.
        auto place = next - 1;
        for (int looked = 0; place != entries.begin() && looked < 8 && *next < *(place - 1); ++looked)
            --place;
        if (place != entries.begin() && *next < *(place - 1))
            place = std::upper_bound(entries.begin(), place, *next);
        std::rotate(place, next, next + 1);
    }
}

Entry entryOf(Renderer& renderer) {
    const float y = renderer.node().worldPosition().y + renderer.sortOffset;
    return {
        renderer.layer, renderer.order, std::isnan(y) ? 0 : -y, renderer.lastDrawn, renderer.creationNumber(),
        &renderer};
}

// The live renderers that `keep` accepts, in drawing order.
template <typename Keep>
void paintRenderers(Painter& painter, Keep keep) {
    static std::vector<Entry> entries;
    entries.clear();
    for (Renderer* renderer : Renderer::allLive()) {
        if (!keep(*renderer)) continue;
        if (SortingGroup* group = renderer->group())
            group->addMember(*renderer);
        else
            entries.push_back(entryOf(*renderer));
    }
    // Each renderer is drawn by one pass, so its last place stays a good guess.
    sortFromLastOrder(entries);
    for (int i = 0; i < std::ssize(entries); ++i) {
        Renderer& renderer = *entries[i].renderer;
        renderer.lastDrawn = i;
        guarded("draw", [&] { renderer.draw(painter); });
    }
}

} // namespace

void paintWorld(Painter& painter, const std::optional<Rect>& shown) {
    static std::vector<Node*> subjects;
    subjects.clear();
    for (TextureCamera* camera : TextureCamera::allLive()) {
        Node& subject = camera->subjectNode();
        subjects.push_back(&subject);
        camera->paintInto(painter, [&](Painter& picture) {
            paintRenderers(picture, [&](Renderer& renderer) { return renderer.node().isWithin(subject); });
        });
    }

    const Camera* camera = Camera::main();
    if (!camera) return;
    const Rect screen = Screen::rect();
    painter.setView({camera->screenToWorld(screen.min), camera->screenToWorld(screen.max)});
    if (camera->screenRect() != screen) painter.setClip(camera->worldRect());
    if (shown) painter.setShown(Rect{camera->screenToWorld(shown->min), camera->screenToWorld(shown->max)});
    paintRenderers(painter, [&](Renderer& renderer) {
        return std::ranges::none_of(subjects,
                                    [&](const Node* subject) { return renderer.node().isWithin(*subject); });
    });
    painter.setClip(std::nullopt);
    painter.setShown(std::nullopt);
}

} // namespace qv
