#pragma once

#include "engine/render/painter.h"
#include "engine/render/renderer.h"

namespace qv {

// A sprite with its pivot on the node, at one world unit to 24 design units.
//
// What a draw reads, the paint's kept colours included, lies in the object's first three cache lines; the
// flags come first, in the padding at the end of the renderer's own fields.
class SpriteRenderer : public Renderer {
public:
    bool additive = false;
    bool flipX = false, flipY = false;
    Fill fill = Fill::None;
    Sprite sprite;
    Color color;
    // Replaces the sprite's colour by the share in its alpha.
    Color flash{1, 1, 1, 0};
    // In world units: stretches the sprite, or its middle when it has borders.
    std::optional<Vec2> drawSize;

private:
    // The paint's colours, kept while they stay the same.
    Ink ink_;

public:
    // Read only with a fill.
    float amount = 1;

    // Around the pivot, before flips; empty without a sprite.
    Rect localRect() const;

    void draw(Painter& painter) override;
    // As an outline: a child of `next`'s node, only grown, with the same sprite.
    bool drawUnder(Renderer& next, Painter& painter) override;

    FIELDS_WITH(Renderer, sprite, color, flash, additive, flipX, flipY, drawSize, fill, amount)

private:
    Affine flippedTransform() const;
};

} // namespace qv
