/*
 * Gives each texture camera a picture of its own and keeps the list of live cameras. paintInto()
 * sizes the texture, sets the view, has the caller paint the subject and only then hands the page
 * and shared painter to the frame.
 */
#include "engine/render/render_texture.h"

#include "engine/render/painter_data.h"

namespace qv {
namespace {

std::vector<TextureCamera*> liveTextureCameras;

} // namespace

REGISTER_COMPONENT(TextureCamera)

RenderTexture::RenderTexture() : painter_(std::make_shared<Painter>()) {
    // Pages count up and are not given back, so no two textures share one.
    static int nextPage = Batch::firstTargetPage;
    info_.name = fmt::format("render texture {}", nextPage - Batch::firstTargetPage);
    info_.page = nextPage++;
    info_.uv = {{0, 0}, {1, 1}};
}

void RenderTexture::begin(Vec2 pixelSize, Vec2 designSize, float pixelsPerUnit) {
    info_.size = designSize;
    info_.content = {Vec2(0), designSize};
    painter_->begin(pixelSize, pixelsPerUnit);
}

std::span<TextureCamera* const> TextureCamera::allLive() {
    return liveTextureCameras;
}

Node& TextureCamera::subjectNode() {
    if (subject) return *subject;
    return node().parent() ? *node().parent() : node();
}

Rect TextureCamera::worldRect() const {
    // The floor keeps the view from being empty. Width follows the pixels' aspect: a half height
    // of 5 at 512 x 256 gives a half width of 10.
    const float height = std::max(halfHeight, 1e-3f);
    const Vec2 half{height * std::max(pixelSize.x, 1.f) / std::max(pixelSize.y, 1.f), height};
    const Vec2 centre = node().worldPosition();
    return {centre - half, centre + half};
}

void TextureCamera::paintInto(Painter& frame, const std::function<void(Painter&)>& paintSubject) {
    const Vec2 pixels{std::clamp(std::round(pixelSize.x), 1.f, 4096.f),
                      std::clamp(std::round(pixelSize.y), 1.f, 4096.f)};
    const Rect view = worldRect();
    const Vec2 design = view.size() * designUnitsPerWorldUnit;
    texture_.begin(pixels, design, pixels.y / design.y);
    texture_.painter().setView(view);
    paintSubject(texture_.painter());
    frame.drawFirst(texture_.page(), texture_.sharedPainter());
    painted_ = true;
}

void TextureCamera::onEnable() {
    liveTextureCameras.push_back(this);
}

void TextureCamera::onDisable() {
    std::erase(liveTextureCameras, this);
    // sprite() is empty again until the next paintInto() after enabling.
    painted_ = false;
}

} // namespace qv
