#pragma once

#include "engine/render/painter.h"
#include "engine/render/renderer.h"

namespace qv {

// A sprite with its pivot on the node, at one world unit to 24 design units.
class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    Color color;
    // Replaces the sprite's colour by the share in its alpha.
    Color flash{1, 1, 1, 0};
    bool additive = false;
    bool flipX = false, flipY = false;
    // In world units: stretches the sprite, or its middle when it has borders.
    std::optional<Vec2> drawSize;
    Fill fill = Fill::None;
    float amount = 1;

    // Around the pivot, before flips; empty without a sprite.
    Rect localRect() const;

    void draw(Painter& painter) override;
    // As an outline: a child of `next`'s node, only grown, with the same sprite.
    bool drawUnder(Renderer& next, Painter& painter) override;

    FIELDS_WITH(Renderer, sprite, color, flash, additive, flipX, flipY, drawSize, fill, amount)

private:
    Affine flippedTransform() const;

    // The paint's colours, kept while they stay the same.
    Ink ink_;
};

} // namespace qv
