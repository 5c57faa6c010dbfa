#pragma once

#include "engine/assets/sprite.h"
#include "engine/render/renderer.h"

namespace qv {

// A ribbon whose width and colour run from its start to its end.
class RibbonRenderer : public Renderer {
public:
    // Stretched with its x along the ribbon; empty for plain colour.
    Sprite sprite;
    float startWidth = 0.2f, endWidth = 0.2f;
    Color startColor, endColor;
    bool additive = false;
    bool roundCaps = false;

protected:
    void drawRibbon(Painter& painter, const Affine& transform, std::span<const Vec2> points) const;

    FIELDS_WITH(Renderer, sprite, startWidth, endWidth, startColor, endColor, additive, roundCaps)
};

class LineRenderer : public RibbonRenderer {
public:
    std::vector<Vec2> points;
    // Otherwise the points are in the node's space.
    bool worldSpace = true;

    void draw(Painter& painter) override;

    FIELDS_WITH(RibbonRenderer, points, worldSpace)
};

// A ribbon from the node back along its recent path. Starts afresh whenever it is enabled.
class TrailRenderer : public RibbonRenderer {
public:
    // Game seconds of the path that are kept.
    float time = 0.15f;

    // After a teleport.
    void clear() { path_.clear(); }
    void draw(Painter& painter) override;

protected:
    void onEnable() override;

    FIELDS_WITH(RibbonRenderer, time)

private:
    struct Sample {
        Vec2 position;
        double time;
    };

    void onLateUpdate() override;

    // Oldest first.
    std::vector<Sample> path_;
};

} // namespace qv
