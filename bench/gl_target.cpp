/*
 * Times the drawing of a painter's frame in a hidden GLES2 window, either through the game's
 * renderer or through a minimal one that draws the same quads and batches. Both live in one
 * context, which the constructor creates before them and the destructor deletes after them.
 * BareQuads first draws each pass into its own page, then the frame itself into the framebuffer
 * that was bound at the start. Each timing ends with glFinish, so that it covers the work it
 * queued.
 */
#include "gl_target.h"

#include "engine/render/gl_objects.h"
#include "engine/render/gl_renderer.h"
#include "measure.h"

#include <GLES2/gl2.h>
#include <SDL.h>

namespace qv::bench {
namespace {

// Positions go to gl_Position unchanged, so the quads must already be in clip space, from -1 to 1.
constexpr std::string_view bareVertexShader = R"(
attribute vec2 inPosition;
attribute vec2 inUv;
attribute vec4 inTint;
varying vec2 uv;
varying vec4 tint;
void main() {
    uv = inUv;
    tint = inTint;
    gl_Position = vec4(inPosition, 0.0, 1.0);
})";

constexpr std::string_view bareFragmentShader = R"(
precision mediump float;
uniform sampler2D page;
varying vec2 uv;
varying vec4 tint;
void main() {
    gl_FragColor = texture2D(page, uv) * tint;
})";

enum Attribute : GLuint { Position, Uv, Tint };

// The source need not end in a null, as its length is passed. Compile errors are not checked here:
// a shader that failed makes the link fail, which the constructor reports.
GLuint compile(GLenum kind, std::string_view source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    return shader;
}

} // namespace

// The painter's quads as they are, in the same buffers, blend and batches, with a shader that does no
// more than a sprite needs.
class GlTarget::BareQuads {
public:
    BareQuads() {
        program_ = glCreateProgram();
        for (const auto& [kind, source] : {std::pair{GL_VERTEX_SHADER, bareVertexShader},
                                           std::pair{GL_FRAGMENT_SHADER, bareFragmentShader}}) {
            const GLuint shader = compile(kind, source);
            glAttachShader(program_, shader);
            // The shader is only marked for deletion while it is attached, so the program can
            // still link it and frees it when deleted itself.
            glDeleteShader(shader);
        }
        // Locations take effect at the next link, so they are bound before it. They must match the
        // enum, which drawBatches() uses for its pointers.
        glBindAttribLocation(program_, Position, "inPosition");
        glBindAttribLocation(program_, Uv, "inUv");
        glBindAttribLocation(program_, Tint, "inTint");
        glLinkProgram(program_);
        GLint linked = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        if (!linked) fail("the bare shader does not link");
        page_ = glGetUniformLocation(program_, "page");

        // One index list serves every batch. Quad 1 gives 4, 5, 6, 4, 6, 7: two triangles that
        // share a diagonal. The indices are 16 bits wide, so maxQuads may be at most 16384, whose
        // last index is 65535.
        std::vector<GLushort> indices;
        for (int quad = 0; quad < Batch::maxQuads; ++quad)
            for (int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(quad * 4 + corner));
        glGenBuffers(1, &vertices_);
        glGenBuffers(1, &indices_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(),
                     GL_STATIC_DRAW);
    }

    BareQuads(const BareQuads&) = delete;

    ~BareQuads() {
        textures_.release();
        glDeleteProgram(program_);
        glDeleteBuffers(1, &vertices_);
        glDeleteBuffers(1, &indices_);
    }

    void draw(const Painter::Data& frame, PixelRect viewport) {
        textures_.setHalved(GlTextures::halvedFor(frame.pixelsPerUnit));
        GLint screen = 0;
        // Kept because the passes bind targets of their own, and the frame must end up where the
        // caller was drawing.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
        for (const Painter::Data::Pass& pass : frame.passes) {
            const Painter::Data& picture = pass.painter->data();
            const int width = roundToInt(picture.pixelSize.x), height = roundToInt(picture.pixelSize.y);
            textures_.bindTarget(pass.page, width, height);
            glViewport(0, 0, width, height);
            // Pages start out transparent, so that what a pass leaves uncovered stays clear; the
            // screen below starts opaque black.
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            drawBatches(picture);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        drawBatches(frame);
        textures_.endFrame();
    }

private:
    void drawBatches(const Painter::Data& frame) {
        // The game's renderer takes turns in this context, so the blend, program and buffers are
        // set for each picture and not assumed from the last.
        glDisable(GL_DITHER);
        glEnable(GL_BLEND);
        // This blend expects colours already multiplied by their alpha: the source is added whole,
        // over what its alpha leaves of the target.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program_);
        // The game's flash, which this shader does not read.
        glDisableVertexAttribArray(GlPrograms::Flash);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        // All the picture's quads go up in one upload, and the batches then read their own parts
        // of it.
        glBufferData(GL_ARRAY_BUFFER, std::span(frame.quads).size_bytes(), frame.quads.data(),
                     GL_STREAM_DRAW);
        for (const Batch& batch : frame.batches) {
            // The shader has one sampler, so a batch with both kinds of page uses only its sprite
            // page.
            if (batch.spritePage != Batch::none) {
                textures_.bindSpritePage(batch.spritePage, GlTextures::spriteUnit);
                glUniform1i(page_, GlTextures::spriteUnit);
            } else if (batch.glyphPage != Batch::none) {
                textures_.bindGlyphPage(*frame.glyphPages[batch.glyphPage]);
                glUniform1i(page_, GlTextures::glyphUnit);
            }
            const auto point = [&](GLuint attribute, int count, GLenum type, size_t member) {
                // GLES2 cannot add a base vertex to a draw's indices, so the attribute pointers
                // move instead. With firstQuad 10, index 0 reads the first corner of the eleventh
                // quad, and the shared index list works from its start for any batch.
                const size_t offset = batch.firstQuad * sizeof(Painter::Data::Quad) + member;
                glEnableVertexAttribArray(attribute);
                // Byte attributes are normalized, so a tint of 255 reaches the shader as 1.0;
                // floats pass as they are.
                glVertexAttribPointer(attribute, count, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                                      reinterpret_cast<const void*>(offset));
            };
            point(Position, 2, GL_FLOAT, offsetof(Vertex, position));
            point(Uv, 2, GL_FLOAT, offsetof(Vertex, uv));
            point(Tint, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
            glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_SHORT, nullptr);
        }
    }

    GLuint program_ = 0, vertices_ = 0, indices_ = 0;
    GLint page_ = -1;
    GlTextures textures_;
};

struct GlTarget::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::optional<GlRenderer> renderer;
    std::optional<BareQuads> bare;
    PixelRect viewport;
};

GlTarget::GlTarget(Vec2 pixelSize) : state_(std::make_unique<State>()) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("no video: {}", SDL_GetError());
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    state_->viewport = {0, 0, static_cast<int>(pixelSize.x), static_cast<int>(pixelSize.y)};
    state_->window = SDL_CreateWindow("Bench", 0, 0, state_->viewport.width, state_->viewport.height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (state_->window) state_->context = SDL_GL_CreateContext(state_->window);
    if (!state_->context) fail("no GL context: {}", SDL_GetError());
    // Both make GL objects, so they wait until SDL_GL_CreateContext has made the context current.
    state_->renderer.emplace();
    state_->bare.emplace();
}

GlTarget::~GlTarget() {
    // Their destructors call GL and need the context alive. Left to the destruction of state_,
    // they would run after it was deleted.
    state_->renderer.reset();
    state_->bare.reset();
    if (state_->context) SDL_GL_DeleteContext(state_->context);
    if (state_->window) SDL_DestroyWindow(state_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

double GlTarget::drawSeconds(const Painter& painter) {
    return cpuSecondsOf([&] {
        state_->renderer->present(painter, state_->viewport);
        // Waits until the queued drawing is done; otherwise part of its cost could fall into the
        // next measurement, which may be the other renderer's.
        glFinish();
    });
}

double GlTarget::drawBareSeconds(const Painter& painter) {
    return cpuSecondsOf([&] {
        state_->bare->draw(painter.data(), state_->viewport);
        glFinish();
    });
}

} // namespace qv::bench
