#pragma once

#include "engine/render/painter_data.h"

#include <GLES2/gl2.h>

#include <map>

// The parts of GlRenderer. None deletes anything when destroyed, as its context may be gone by then:
// release() does.
namespace qv {

// One small program for each mix of sprites and glyphs, since a software renderer pays for every sampler.
class GlPrograms {
public:
    enum Attribute : GLuint { Position, UvAndEdge, Tint, Flash, AttributeCount };

    void use(const Batch& batch);
    void release();

private:
    // By whether it samples the sprite page, the second sprite page and the glyph page, and whether it draws
    // sprites over their copies.
    std::map<std::array<bool, 4>, GLuint> programs_;
};

// Pages are uploaded when first bound, and deleted after going unused for a while.
class GlTextures {
public:
    static constexpr int spriteUnit = 0, secondSpriteUnit = 1, glyphUnit = 2;

    // Smooth, clamped, and left bound to the active unit.
    static GLuint create(GLenum format, int width, int height, const void* texels);

    // Whether sprite pages are kept at half their baked size. A change uploads them again.
    void setHalved(bool halved);
    // On a screen this small, half-size pages lose no detail, and what is drawn small no longer sparkles.
    static bool halvedFor(float pixelsPerUnit) { return pixelsPerUnit <= 0.55f; }
    void bindSpritePage(int page, int unit);
    void bindGlyphPage(const GlyphPage& page);
    // Binds the framebuffer of a render texture, made or resized to fit.
    void bindTarget(int page, int width, int height);
    void endFrame();
    void release();

private:
    struct Texture {
        GLuint name = 0;
        int idleFrames = 0;
        // How much of a glyph page has been uploaded.
        int glyphCount = 0, finishedRows = 0;
    };

    // A render texture, and the framebuffer that draws into it.
    struct Target {
        GLuint texture = 0, framebuffer = 0;
        int width = 0, height = 0, idleFrames = 0;
    };

    void releaseIdle(int spriteFrames, int glyphFrames, int targetFrames);
    static void deleteTarget(const Target& target);

    std::map<int, Texture> spritePages_, glyphPages_;
    std::map<int, Target> targets_;
    bool halved_ = false;
};

} // namespace qv
