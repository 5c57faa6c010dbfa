#pragma once

#include "engine/assets/sprite.h"
#include "engine/ui/canvas.h"

namespace qv {

// A sprite that repeats over its node's rectangle.
class TiledImage final : public Graphic {
public:
    Sprite sprite;
    // In tiles: where the pattern starts, and how much of it the rectangle shows.
    Vec2 offset{0}, tiles{1};
    FIELDS_WITH(Graphic, sprite, offset, tiles)

    void draw(Painter& painter, const Affine& transform, float opacity) override;
};

// Keeps the tiles of its node's TiledImage at one size, whatever the node's.
class Hatch final : public Component {
public:
    float Hatch_Size = 100;
    FIELDS(Hatch_Size)

    void Reload();

private:
    void onEnable() override { requestLayout(); }
    void onLayout() override { Reload(); }
};

// Slides its node's TiledImage, in tiles a second of unscaled time.
class Scrolling final : public Component {
public:
    Vec2 Speed{0};
    FIELDS(Speed)

private:
    void onUpdate() override;
};

} // namespace qv
