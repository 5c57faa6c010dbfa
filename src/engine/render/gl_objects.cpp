/*
 * Makes the shader programs, textures and framebuffers that batches draw with on first use, and
 * frees textures and targets that go unused. GlPrograms::use picks a shader variant by what the
 * batch samples. The bind methods of GlTextures load what is absent and reset its age, and
 * endFrame raises the ages and drops what is too old. All of it needs a current GL context, and
 * after a release the next use builds things again.
 */
#include "engine/render/gl_objects.h"

#include "engine/assets/atlas_bands.h"
#include "engine/text/glyph_atlas.h"

#include <utility>

namespace qv {
namespace {

constexpr int idleFramesKept = 900;
constexpr int rowsPerUpload = 32;

constexpr std::string_view varyings = R"(
varying vec4 uvAndEdge;
varying vec4 tint;
varying vec4 flash;
varying float rim;
)";

// The third component carries two numbers: the fragment shader's glyph scale, and in the fraction
// left after multiplying by 64, the rim over 32. A value of 2 + 0.25 / 64 gives fract(128.25) * 32
// = 8, while the scale shifts by less than 1/64.
constexpr std::string_view vertexShader = R"(
attribute vec2 inPosition;
attribute vec4 inUvAndEdge;
attribute vec4 inTint;
attribute vec4 inFlash;
void main() {
    uvAndEdge = inUvAndEdge;
    tint = inTint;
    flash = inFlash;
    // An outlined glyph's outline reaches further than its fill by this much of the coverage.
    rim = fract(inUvAndEdge.z * 64.0) * 32.0;
    gl_Position = vec4(inPosition, 0.0, 1.0);
})";

// GLSL ES has no default float precision in fragment shaders, so one must be declared before the
// varyings.
constexpr std::string_view fragmentPrecision = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";

// The sign of uvAndEdge.z tells the kinds of quad apart, so one batch can mix them: positive is a
// glyph, negative a sprite laid over a tinted one, with its own coordinates in -z and w, and zero
// a plain sprite, where w of at least 0.5 selects the second page. Colours are premultiplied by
// alpha. For a glyph, flash is the fill and tint the outline: coverage 0.5, z 4 and w -1.5 give
// depth 0.5, a half-covering fill, and a rim of 1 lets the outline take up the rest.
constexpr std::string_view fragmentShader = R"(
uniform sampler2D sprites;
uniform sampler2D secondSprites;
uniform sampler2D glyphs;
void main() {
    vec4 texel = vec4(0.0);
#if SPRITES
    texel = texture2D(sprites, uvAndEdge.xy);
#endif
#if SECOND_SPRITES
    texel = mix(texel, texture2D(secondSprites, uvAndEdge.xy), step(0.5, uvAndEdge.w) * step(0.0, uvAndEdge.z));
#endif
    gl_FragColor = texel * tint + texel.a * flash;
#if COPIES
    if (uvAndEdge.z < 0.0) {
        vec4 own = texture2D(sprites, vec2(-uvAndEdge.z, uvAndEdge.w));
        own = own * vec4(flash.aaa, 1.0) + own.a * vec4(flash.rgb, 0.0);
        gl_FragColor = own + (1.0 - own.a) * texel.a * tint;
    }
#endif
#if GLYPHS
    float depth = texture2D(glyphs, uvAndEdge.xy).a * uvAndEdge.z + uvAndEdge.w;
    vec4 fill = clamp(depth, 0.0, 1.0) * flash;
    vec4 glyph = fill + clamp(depth + rim, 0.0, 1.0) * (1.0 - fill.a) * tint;
    gl_FragColor = uvAndEdge.z > 0.0 ? glyph : gl_FragColor;
#endif
})";

void attachShader(GLuint program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // The shader is only marked for deletion and lasts as long as the program it is attached to. A
    // failed compilation shows up as a failed link in linkProgram.
    glDeleteShader(shader);
}

GLuint linkProgram(std::string_view switches) {
    const GLuint program = glCreateProgram();
    attachShader(program, GL_VERTEX_SHADER, fmt::format("{}{}", varyings, vertexShader));
    // The switches must precede the #if lines that test them, and the line break that opens the
    // precision text ends the last #define.
    attachShader(program, GL_FRAGMENT_SHADER,
                 fmt::format("{}{}{}{}", switches, fragmentPrecision, varyings, fragmentShader));
    // Locations take effect at linking, so they are bound before it. Sharing them lets one vertex
    // layout serve all variants.
    glBindAttribLocation(program, GlPrograms::Position, "inPosition");
    glBindAttribLocation(program, GlPrograms::UvAndEdge, "inUvAndEdge");
    glBindAttribLocation(program, GlPrograms::Tint, "inTint");
    glBindAttribLocation(program, GlPrograms::Flash, "inFlash");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char reason[512] = "";
        glGetProgramInfoLog(program, sizeof reason, nullptr, reason);
        glDeleteProgram(program);
        fail("the graphics driver refused a shader: {}", reason);
    }
    // Uniforms are set on the program in use. The texture units are fixed, so once per program is
    // enough.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "sprites"), GlTextures::spriteUnit);
    glUniform1i(glGetUniformLocation(program, "secondSprites"), GlTextures::secondSpriteUnit);
    glUniform1i(glGetUniformLocation(program, "glyphs"), GlTextures::glyphUnit);
    return program;
}

} // namespace

void GlPrograms::use(const Batch& batch) {
    const bool sprites = batch.spritePage != Batch::none;
    // Copies are switched on only together with sprites, because that branch samples the sprite
    // page.
    const std::array samples{sprites, batch.secondSpritePage != Batch::none, batch.glyphPage != Batch::none,
                             sprites && batch.copies};
    // A new entry starts at 0, which means not linked yet. If linking fails it stays 0, and the
    // next use tries again.
    GLuint& program = programs_[samples];
    if (!program)
        program = linkProgram(fmt::format(
            "#define SPRITES {:d}\n#define SECOND_SPRITES {:d}\n#define GLYPHS {:d}\n#define COPIES {:d}",
            samples[0], samples[1], samples[2], samples[3]));
    glUseProgram(program);
}

void GlPrograms::release() {
    for (const auto& [samples, program] : std::exchange(programs_, {})) glDeleteProgram(program);
}

GLuint GlTextures::create(GLenum format, int width, int height, const void* texels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    // The new texture stays bound to whichever unit is active, so callers select the unit first.
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE,
                 texels);
    return name;
}

void GlTextures::setHalved(bool halved) {
    // Pages already loaded have the other resolution, so a change drops everything, glyph pages
    // and targets included.
    if (std::exchange(halved_, halved) != halved) release();
}

void GlTextures::bindSpritePage(int page, int unit) {
    if (page == Batch::none) return;
    glActiveTexture(GL_TEXTURE0 + unit);
    if (page >= Batch::firstTargetPage) {
        const auto target = targets_.find(page);
        // A target that no longer exists binds no texture. Sampling does not reset a target's age;
        // only bindTarget does.
        glBindTexture(GL_TEXTURE_2D, target == targets_.end() ? 0 : target->second.texture);
        return;
    }
    Texture& texture = spritePages_[page];
    texture.idleFrames = 0;
    if (!texture.name) {
        const auto read = halved_ ? readHalvedAtlasBands : readAtlasBands;
        read(page, rowsPerUpload, [&](const Bitmap& band, int firstRow, int pageHeight) {
            // The first band brings the page's dimensions, so storage for the full height is
            // allocated then, and each band fills in its own rows.
            if (firstRow == 0) texture.name = create(GL_RGBA, band.width, pageHeight, nullptr);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, band.width, band.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            band.pixels.data());
        });
    }
    glBindTexture(GL_TEXTURE_2D, texture.name);
}

void GlTextures::bindGlyphPage(const GlyphPage& page) {
    glActiveTexture(GL_TEXTURE0 + glyphUnit);
    Texture& texture = glyphPages_[page.id];
    texture.idleFrames = 0;
    if (!texture.name) texture.name = create(GL_ALPHA, GlyphPage::size, GlyphPage::size, nullptr);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    // An unchanged glyph count means that the texture is already up to date.
    if (std::exchange(texture.glyphCount, page.glyphCount) == page.glyphCount) return;
    // The last shelf may have gained glyphs since the previous upload, so uploading resumes at its
    // first row. If that was row 40 and the page now has 130 rows, rows 40 to 129 are sent.
    const int firstRow = std::exchange(texture.finishedRows, page.lastShelfRow);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, GlyphPage::size, page.rowCount() - firstRow, GL_ALPHA,
                    GL_UNSIGNED_BYTE, &page.texels[firstRow * GlyphPage::size]);
}

void GlTextures::bindTarget(int page, int width, int height) {
    Target& target = targets_[page];
    target.idleFrames = 0;
    if (target.width != width || target.height != height) {
        // Stores the new size and hands the old objects to be deleted in one move.
        deleteTarget(std::exchange(target, {.width = width, .height = height}));
        // Creating the texture replaces the binding of the sprite unit, so a sprite page must be
        // bound after this, not before.
        glActiveTexture(GL_TEXTURE0 + spriteUnit);
        target.texture = create(GL_RGBA, width, height, nullptr);
        glGenFramebuffers(1, &target.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            fail("cannot draw to a texture of {}x{}", width, height);
    }
    // The target stays bound for drawing; returning to another framebuffer is up to the caller.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
}

void GlTextures::endFrame() {
    // Only the newest glyph page can be wanted again; a render texture that was not drawn is not shown.
    releaseIdle(idleFramesKept, glyphPages_.size() > 1 ? 1 : idleFramesKept, 1);
}

void GlTextures::release() {
    // Ages are raised before they are compared, so a limit of 0 frees everything, even what was
    // bound this frame.
    releaseIdle(0, 0, 0);
}

void GlTextures::deleteTarget(const Target& target) {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.texture) glDeleteTextures(1, &target.texture);
}

void GlTextures::releaseIdle(int spriteFrames, int glyphFrames, int targetFrames) {
    for (auto entry = targets_.begin(); entry != targets_.end();) {
        // With a limit of 1, a target bound this frame goes from 0 to 1 and stays; if the next
        // frame does not bind it, it reaches 2 and is deleted.
        const bool stale = ++entry->second.idleFrames > targetFrames;
        if (stale) deleteTarget(entry->second);
        entry = stale ? targets_.erase(entry) : std::next(entry);
    }
    const auto sweep = [](std::map<int, Texture>& textures, int framesKept) {
        for (auto entry = textures.begin(); entry != textures.end();) {
            const bool stale = ++entry->second.idleFrames > framesKept;
            if (stale) glDeleteTextures(1, &entry->second.name);
            entry = stale ? textures.erase(entry) : std::next(entry);
        }
    };
    sweep(spritePages_, spriteFrames);
    sweep(glyphPages_, glyphFrames);
}

} // namespace qv
