#pragma once

#include "engine/render/renderer.h"

namespace qv {

// Makes the renderers of its subtree sort as one. Among themselves they go by layer, order and creation,
// never by y, so that a bobbing head stays in front of its body. A renderer finds its group once each time
// it is enabled, so switch it off to move it to another.
class SortingGroup final : public Renderer {
public:
    // For one frame: the members are forgotten once they are drawn.
    void addMember(Renderer& member) { members_.push_back(&member); }
    void draw(Painter& painter) override;
    // Whether some group on `node` may be live: false spares a look through its components.
    static bool mayBeLiveOn(const Node& node);

    ~SortingGroup() override;

protected:
    void onEnable() override;
    void onDisable() override;

    FIELDS_WITH(Renderer)

private:
    void regroup();
    void count(bool live);

    bool counted_ = false;

    std::vector<Renderer*> members_;
};

} // namespace qv
