#pragma once

#include "engine/render/painter.h"
#include "engine/scene/component.h"

#include <functional>

namespace qv {

// A picture drawn afresh each frame: the GL side keeps a framebuffer with a colour texture under `page()`,
// and draws `painter()` into it before the frame that shows it.
class RenderTexture {
public:
    RenderTexture();
    RenderTexture(const RenderTexture&) = delete;

    // Fits the texture to `pixelSize` and the sprite to `designSize`, and empties the painter.
    void begin(Vec2 pixelSize, Vec2 designSize, float pixelsPerUnit);
    Painter& painter() { return *painter_; }
    std::shared_ptr<const Painter> sharedPainter() const { return painter_; }
    int page() const { return info_.page; }
    // The whole texture, bottom row first, at `designSize`. Valid while this lives.
    Sprite sprite() const { return Sprite::wrapping(info_); }

private:
    SpriteInfo info_;
    std::shared_ptr<Painter> painter_;
};

// An upright, orthographic view that draws only the renderers beneath `subject` into a texture of its own,
// each frame that it is live. The main camera leaves those renderers out.
class TextureCamera : public Component {
public:
    // World units from the centre to the top of the picture.
    float halfHeight = 5;
    Vec2 pixelSize{512, 256};
    // What it draws; its node's parent when unset.
    Ref<Node> subject;

    static std::span<TextureCamera* const> allLive();

    Node& subjectNode();
    Rect worldRect() const;
    // Valid while this lives; empty until it is first drawn.
    Sprite sprite() const { return painted_ ? texture_.sprite() : Sprite(); }
    // Paints the subject into the texture and has `frame` draw it first.
    void paintInto(Painter& frame, const std::function<void(Painter&)>& paintSubject);

protected:
    void onEnable() override;
    void onDisable() override;

    FIELDS(halfHeight, pixelSize, subject)

private:
    RenderTexture texture_;
    bool painted_ = false;
};

} // namespace qv
