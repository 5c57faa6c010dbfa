#pragma once

#include "engine/scene/component.h"

namespace qv {

class Painter;
class SortingGroup;

enum class SortingLayer { Background, Ground, Actors, Effects, Overlay };
ENUM_NAMES(SortingLayer, Background, Ground, Actors, Effects, Overlay)

// Something drawn in the world while it is live: by layer, then order, then from the highest y down, then
// in order of creation. A subclass that overrides onEnable or onDisable must call these.
class Renderer : public Component {
public:
    SortingLayer layer = SortingLayer::Actors;
    int order = 0;
    // Added to the node's world y for sorting.
    float sortOffset = 0;

    Renderer();
    ~Renderer() override;

    // The painter's view is in world units.
    virtual void draw(Painter& painter) = 0;
    // Draws itself and then `next`, which its sorting group draws right after it, in one go if it can;
    // false leaves both to draw alone.
    virtual bool drawUnder(Renderer& next, Painter& painter);

    // In no particular order.
    static std::span<Renderer* const> allLive();
    std::uint64_t creationNumber() const { return creationNumber_; }
    // Its place in the last frame's drawing order, which the next frame starts from; -1 for none.
    int lastDrawn = -1;
    // The nearest live group around it, or null.
    SortingGroup* group() { return group_ != unknown() ? group_ : findGroup(); }
    void forgetGroup() { group_ = unknown(); }

protected:
    void onEnable() override;
    void onDisable() override;

    FIELDS(layer, order, sortOffset)

private:
    // What the group holds until it is looked for: an address in the never mapped first page, where no group
    // can lie. It saves a flag, so that a subclass's own first bytes fit in the padding after these.
    static SortingGroup* unknown() { return reinterpret_cast<SortingGroup*>(alignof(Renderer)); }
    SortingGroup* findGroup();
    void unlist();

    std::uint64_t creationNumber_;
    SortingGroup* group_ = unknown();
    int slot_ = -1;
};

} // namespace qv
