/*
 * Draws the live scene in a plain way, as a floor to time the game's own painting against. World
 * renderers come first, through the camera's view; then the view is set to the screen for a fixed
 * grid of numbers and the interface. Without a main camera, only those last two are drawn.
 */
#include "plain_draw.h"

#include "engine/host/application.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/painter.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"

namespace qv::bench {
namespace {

constexpr float numberSize = 40;

void paintRenderer(Painter& painter, Renderer& renderer) {
    const Affine transform = renderer.node().worldTransform();
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer)) {
        if (sprite->sprite) painter.sprite(sprite->sprite, transform, sprite->localRect(), {sprite->color});
    } else if (auto* particles = dynamic_cast<ParticleSystem*>(&renderer)) {
        if (particles->sprites.empty()) return;
        // One size serves every particle, the start size at its midpoint, and all lie at the
        // system's own place: the count of quads matters here, not where they go.
        const Vec2 half(particles->startSize.at(0.5f) / 2);
        const Rect one{-half, half};
        for (int i = 0; i < particles->particleCount(); ++i)
            painter.sprite(particles->sprites.front(), transform, one, {particles->color});
    } else if (auto* ribbon = dynamic_cast<RibbonRenderer*>(&renderer)) {
        const MeshVertex quad[] = {{{0, 0}}, {{1, 0}}, {{1, 1}}, {{0, 0}}, {{1, 1}}, {{0, 1}}};
        painter.triangles(ribbon->sprite, transform, quad, {ribbon->startColor});
    }
}

} // namespace

PlainDraw::PlainDraw() : number_(std::string(digits, '8'), {.size = numberSize}, Vec2(0)) {}

void PlainDraw::paint(Painter& painter) const {
    const Vec2 pixels = Screen::pixelSize();
    painter.begin(pixels, pixels.x / Screen::size().x);
    if (const Camera* camera = Camera::main()) {
        const Rect screen = Screen::rect();
        painter.setView({camera->screenToWorld(screen.min), camera->screenToWorld(screen.max)});
        for (Renderer* renderer : Renderer::allLive()) paintRenderer(painter, *renderer);
    }
    const Rect screen = Screen::rect();
    painter.setView(screen);
    for (int i = 0; i < numbers; ++i) {
        // Four columns by six rows hold the 24 numbers: i = 5 is column 1, row 1, at the shares
        // 0.375 and 0.25 of the screen.
        const Vec2 place = screen.at({(i % 4 + 0.5f) / 4, (i / 4 + 0.5f) / 6});
        painter.text(number_, {.origin = place}, {.color = Color::rgb(0xffffff)});
    }
    paintUi(painter);
}

} // namespace qv::bench
