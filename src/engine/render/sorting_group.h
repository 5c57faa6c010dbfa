#pragma once

#include "engine/render/renderer.h"

namespace qv {

// Makes the renderers of its subtree sort as one. Among themselves they go by layer, order and creation,
// never by y, so that a bobbing head stays in front of its body.
class SortingGroup final : public Renderer {
public:
    // paintWorld draws the members in the group's place.
    void draw(Painter&) override {}

    // The nearest live group around a renderer, or null.
    static const SortingGroup* around(const Renderer& renderer);

protected:
    void onEnable() override;
    void onDisable() override;

    FIELDS_WITH(Renderer)
};

} // namespace qv
