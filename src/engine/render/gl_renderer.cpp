/*
 * Replays the quads and batches a Painter has collected through GLES2, on screen or into a Bitmap,
 * and writes bitmaps as PNG. Both ways of drawing go through one Device, which makes its buffers
 * at the first draw, fills the render textures, then clears and draws the frame itself.
 * Framebuffer bindings are saved and restored along the way, so that a capture and the passes
 * inside it can nest. A frame's quads are uploaded in one go, and each batch points the attributes
 * at its share of them.
 */
#include "engine/render/gl_renderer.h"

#include "engine/render/gl_objects.h"

#include <stb_image_write.h>

namespace qv {
namespace {

constexpr Color backdrop = Color::rgb(0x2b2140);

// GLES2 cannot add a base vertex to the indices, so the attributes start at the batch's first quad
// instead. Every batch can then use the same 16-bit indices from 0, wherever its quads lie in the
// buffer.
void pointAttributesAt(int firstQuad) {
    const auto point = [&](GLuint attribute, int count, GLenum type, size_t member) {
        const size_t offset = firstQuad * sizeof(Painter::Data::Quad) + member;
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, count, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    // One attribute of four floats reads uv and edge together, so edge must directly follow uv.
    static_assert(offsetof(Vertex, edge) == offsetof(Vertex, uv) + sizeof(Vec2));
    point(GlPrograms::Position, 2, GL_FLOAT, offsetof(Vertex, position));
    point(GlPrograms::UvAndEdge, 4, GL_FLOAT, offsetof(Vertex, uv));
    point(GlPrograms::Tint, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    point(GlPrograms::Flash, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, flash));
}

// A texture that receives the drawing for as long as this lives.
class TextureTarget {
public:
    TextureTarget(int width, int height) : texture_(GlTextures::create(GL_RGBA, width, height, nullptr)) {
        // create() leaves the texture bound, and sampling a texture while drawing into it is
        // undefined in GL.
        glBindTexture(GL_TEXTURE_2D, 0);
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    }
    TextureTarget(const TextureTarget&) = delete;
    // The old framebuffer is bound first, since deleting the bound one would fall back to
    // framebuffer 0, which need not be the one in use before.
    ~TextureTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
    }

private:
    GLuint texture_, framebuffer_ = 0;
    GLint previous_ = 0;
};

// GL reads the bottom row first, images start at the top. With 5 rows, 0 swaps with 4 and 1 with
// 3, while row 2 stays.
void flipRows(Bitmap& bitmap) {
    const auto row = [&](int y) { return bitmap.pixels.begin() + std::ptrdiff_t{4} * bitmap.width * y; };
    for (int y = 0; y < bitmap.height / 2; ++y)
        std::swap_ranges(row(y), row(y + 1), row(bitmap.height - 1 - y));
}

} // namespace

// Holds all that belongs to one GL context, so that losing the context means replacing a single
// object.
class GlRenderer::Device {
public:
    void draw(const Painter::Data& frame, PixelRect viewport) {
        if (!vertices_) createBuffers();
        // Comes before any page is bound, and the frame's own scale decides for the pictures in
        // its passes too.
        textures_.setHalved(GlTextures::halvedFor(frame.pixelsPerUnit));
        drawPasses(frame);
        // The passes set their own viewport and clear colour, so the frame's are set after them.
        // glClear ignores the viewport, so the backdrop also fills the bars around it.
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        glClearColor(backdrop.r, backdrop.g, backdrop.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        drawBatches(frame);
        textures_.endFrame();
    }

    void release() {
        // Nothing was ever drawn while there is no vertex buffer, as draw() makes it before
        // anything else.
        if (!vertices_) return;
        programs_.release();
        textures_.release();
        glDeleteBuffers(1, &vertices_);
        glDeleteBuffers(1, &indices_);
    }

private:
    // Each render texture the frame shows, cleared to nothing and drawn, before the frame itself.
    void drawPasses(const Painter::Data& frame) {
        if (frame.passes.empty()) return;
        // During a capture this is the capture's framebuffer, not the screen's.
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        for (const Painter::Data::Pass& pass : frame.passes) {
            const Painter::Data& picture = pass.painter->data();
            const int width = roundToInt(picture.pixelSize.x), height = roundToInt(picture.pixelSize.y);
            textures_.bindTarget(pass.page, width, height);
            glViewport(0, 0, width, height);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            // Draws the picture's batches alone: passes of its own are not followed.
            drawBatches(picture);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    }

    void drawBatches(const Painter::Data& frame) {
        glDisable(GL_DITHER);
        glEnable(GL_BLEND);
        // Colours are premultiplied. A source alpha of 0 leaves what lies beneath at full
        // strength, so additive and ordinary quads can share a batch.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        glBufferData(GL_ARRAY_BUFFER, std::span(frame.quads).size_bytes(), frame.quads.data(),
                     GL_STREAM_DRAW);
        for (const Batch& batch : frame.batches) {
            textures_.bindSpritePage(batch.spritePage, GlTextures::spriteUnit);
            textures_.bindSpritePage(batch.secondSpritePage, GlTextures::secondSpriteUnit);
            if (batch.glyphPage != Batch::none) textures_.bindGlyphPage(*frame.glyphPages[batch.glyphPage]);
            programs_.use(batch);
            pointAttributesAt(batch.firstQuad);
            glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_SHORT, nullptr);
        }
    }

    void createBuffers() {
        std::vector<GLushort> indices;
        indices.reserve(Batch::maxQuads * 6);
        // Quad 1 gets 4 5 6 4 6 7. The last index, maxQuads * 4 - 1, has to fit in 16 bits, so
        // maxQuads may be 16384 at most.
        for (int quad = 0; quad < Batch::maxQuads; ++quad)
            for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(quad * 4 + corner));
        glGenBuffers(1, &vertices_);
        glGenBuffers(1, &indices_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(),
                     GL_STATIC_DRAW);
    }

    GlPrograms programs_;
    GlTextures textures_;
    GLuint vertices_ = 0, indices_ = 0;
};

GlRenderer::GlRenderer() : device_(std::make_unique<Device>()) {}

GlRenderer::~GlRenderer() {
    device_->release();
}

void GlRenderer::present(const Painter& painter, PixelRect viewport) {
    device_->draw(painter.data(), viewport);
}

Bitmap GlRenderer::capture(const Painter& painter) {
    Bitmap bitmap{roundToInt(painter.data().pixelSize.x), roundToInt(painter.data().pixelSize.y)};
    // Must outlive glReadPixels, which reads from the framebuffer bound here.
    const TextureTarget target(bitmap.width, bitmap.height);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        fail("cannot draw to a texture of {}x{}", bitmap.width, bitmap.height);
    device_->draw(painter.data(), {0, 0, bitmap.width, bitmap.height});
    bitmap.pixels.resize(size_t{4} * bitmap.width * bitmap.height);
    // Rows of 4-byte pixels already meet GL's default row alignment of 4, so they arrive without
    // padding.
    glReadPixels(0, 0, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    flipRows(bitmap);
    return bitmap;
}

void GlRenderer::contextLost() {
    // The old device is dropped without release(): its names died with their context, and in a new
    // one they could belong to other objects.
    device_ = std::make_unique<Device>();
}

void writePng(const Bitmap& bitmap, const std::string& path) {
    if (!stbi_write_png(path.c_str(), bitmap.width, bitmap.height, 4, bitmap.pixels.data(), bitmap.width * 4))
        fail("cannot write {}", path);
}

} // namespace qv
