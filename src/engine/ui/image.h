#pragma once

#include "engine/render/painter.h"
#include "engine/render/render_texture.h"
#include "engine/ui/canvas.h"

namespace qv {

// A sprite with borders is nine-sliced; no sprite draws nothing ("white" draws plain colour).
class Image final : public Graphic {
public:
    Sprite sprite;
    bool keepAspect = false;
    float borderScale = 1;
    Fill fill = Fill::None;
    float fillAmount = 1;
    Color flash{1, 1, 1, 0};
    bool additive = false;
    FIELDS_WITH(Graphic, sprite, keepAspect, borderScale, fill, fillAmount, flash, additive)

    void draw(Painter& painter, const Affine& transform, float opacity) override;
};

// What a texture camera draws, stretched over the rectangle; nothing while the camera is not live.
class RawImage : public Graphic {
public:
    Ref<TextureCamera> camera;
    FIELDS_WITH(Graphic, camera)

    void draw(Painter& painter, const Affine& transform, float opacity) override;
};

// Stretches `fill` over a share of the fill's parent, from the left.
class ProgressBar final : public Component {
public:
    float fraction() const { return value; }
    void setFraction(float fraction);

private:
    void onEnable() override { setFraction(value); }

    Ref<Node> fill;
    float value = 0;
    FIELDS(fill, value)
};

} // namespace qv
