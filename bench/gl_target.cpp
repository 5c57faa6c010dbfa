#include "gl_target.h"

#include "engine/render/gl_renderer.h"
#include "measure.h"

#include <GLES2/gl2.h>
#include <SDL.h>

namespace qv::bench {

struct GlTarget::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::optional<GlRenderer> renderer;
    PixelRect viewport;
};

GlTarget::GlTarget(Vec2 pixelSize) : state_(std::make_unique<State>()) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("no video: {}", SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    state_->viewport = {0, 0, static_cast<int>(pixelSize.x), static_cast<int>(pixelSize.y)};
    state_->window = SDL_CreateWindow("Bench", 0, 0, state_->viewport.width, state_->viewport.height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (state_->window) state_->context = SDL_GL_CreateContext(state_->window);
    if (!state_->context) fail("no GL context: {}", SDL_GetError());
    state_->renderer.emplace();
}

GlTarget::~GlTarget() {
    state_->renderer.reset();
    if (state_->context) SDL_GL_DeleteContext(state_->context);
    if (state_->window) SDL_DestroyWindow(state_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

double GlTarget::drawSeconds(const Painter& painter) {
    return cpuSecondsOf([&] {
        state_->renderer->present(painter, state_->viewport);
        glFinish();
    });
}

} // namespace qv::bench
