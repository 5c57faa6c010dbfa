/*
 * Draws with a Painter through GlRenderer in a GLES2 context that needs no display, then reads the
 * picture back and checks single pixels or compares whole pictures. Several tests paint the same
 * scene twice, once in a way that lets the painter rearrange its quads and once in a way that does
 * not, and require equal pictures along with the expected quad counts. Small differences in a
 * channel are allowed where the two ways round differently. Tests that build scene nodes switch
 * them off or destroy them, so that later painting doesn't pick them up.
 */
#include "engine/host/application.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/line_renderer.h"
#include "engine/render/painter_data.h"
#include "engine/render/render_texture.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world.h"
#include "engine/scene/scene.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"
#include "engine/ui/image.h"
#include "support/picture_test.h"

#include <SDL2/SDL.h>

namespace qv {
namespace {

// Packed as 0xRRGGBB, like the result of colorAt. The backdrop is what a picture shows where
// nothing was drawn.
constexpr unsigned backdrop = 0x2b2140, red = 0xff0000, white = 0xffffff;

// Puts back whichever context was current before it.
class OffscreenContext {
public:
    OffscreenContext() {
        // The override priority beats an environment variable that names another driver.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        // SDL reads these when the window and context are created, so they must be set before.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        // Never unloaded: the leak checker would blame us for what the driver leaves behind.
        SDL_GL_LoadLibrary(nullptr);
        window_ = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL);
        replace();
    }
    ~OffscreenContext() {
        // The context goes before the window it was made for, and the earlier one is made current
        // again if there was one.
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        if (previous_) SDL_GL_MakeCurrent(previousWindow_, previous_);
    }

    void replace() {
        // On the first call there is no context yet, and SDL ignores a null one. Later calls lose
        // whatever textures, buffers and shaders the old context held.
        SDL_GL_DeleteContext(context_);
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) fail("no GLES2 context: {}", SDL_GetError());
    }

private:
    // Initialized before the constructor's body runs, so these still see the earlier context and
    // window.
    SDL_GLContext previous_ = SDL_GL_GetCurrentContext(), context_ = nullptr;
    SDL_Window *previousWindow_ = SDL_GL_GetCurrentWindow(), *window_ = nullptr;
};

class Pixels : public PictureTest {
protected:
    static constexpr Rect square{Vec2(-50), Vec2(50)};

    unsigned colorAt(int x, int y) {
        const Bitmap bitmap = renderer.capture(painter);
        // x runs right and y up from the picture's centre, while the rows are stored from the top,
        // four bytes to a pixel. colorAt(0, 10) reads ten rows above the middle.
        const std::uint8_t* pixel = &bitmap.pixels.at(((side / 2 - y) * side + side / 2 + x) * 4);
        return pixel[0] << 16 | pixel[1] << 8 | pixel[2];
    }

    void paintLabel(std::string_view text) {
        painter.text(TextLayout(text, {.size = 100}, {}), {},
                     {.outline = 18, .outlineColor = Color::rgb(red)});
    }

    // Declared before the renderer, so that a context exists while the renderer is built and until
    // it is gone.
    OffscreenContext context;
    GlRenderer renderer;
    Sprite flat = Sprite::named("white");
};

TEST_F(Pixels, TintFlashAndAdditiveShareOneBatch) {
    const auto patch = [&](float x, const Paint& paint) {
        painter.sprite(flat, {}, {{x - 5, 0}, {x + 5, 20}}, paint);
    };
    patch(-20, {.color = Color::rgb(red)});
    // A full flash replaces the colour, so the red patch reads pure green.
    patch(0, {.color = Color::rgb(red), .flash = Color::rgb(0x00ff00)});
    patch(20, {.color = Color::rgb(0x101010), .additive = true});
    EXPECT_EQ(painter.batchCount(), 1);
    EXPECT_EQ(colorAt(-20, 10), red);
    EXPECT_EQ(colorAt(0, 10), 0x00ff00u);
    // The channels are 2b, 21 and 40, and adding 10 to each carries into no other, so the packed
    // values can simply be summed.
    EXPECT_EQ(colorAt(20, 10), backdrop + 0x101010);
    EXPECT_EQ(colorAt(0, -10), backdrop);
}

TEST_F(Pixels, ClipsAndFillsCutTheGeometry) {
    painter.setClip(Rect{{0, -100}, {100, 20}});
    painter.sprite(flat, Affine::from({0, 0}, 45, {1, 1}), square);
    EXPECT_EQ(colorAt(60, 0), white);
    // The first point lies left of the clip and the second above it. The third is inside the clip
    // and the turned square's bounding box, but 45 + 45 is more than the 70.7 that the square
    // reaches along an axis.
    for (auto [x, y] : {std::pair{-3, 0}, {10, 23}, {45, -45}}) EXPECT_EQ(colorAt(x, y), backdrop);

    painter.begin(Vec2(side));
    // 0.375 of a turn is 135 degrees, clockwise from the top. (40, -30) lies at about 127 degrees
    // and is filled; (30, -40) at about 143 is not.
    painter.filled(flat, {}, square, Fill::Radial, 0.375f);
    for (auto [x, y] : {std::pair{5, 40}, {40, -30}}) EXPECT_EQ(colorAt(x, y), white);
    for (auto [x, y] : {std::pair{-5, 40}, {30, -40}}) EXPECT_EQ(colorAt(x, y), backdrop);
}

// Past the target's edge nothing is drawn, so a sprite is cut there, and looks the same.
TEST_F(Pixels, ASpriteIsCutAtTheTargetsEdgeAndLooksTheSame) {
    const Sprite land = Sprite::named("Ingame_Bg_House_Temp_01");
    const Rect large{{-180, -300}, {220, 260}};
    // Quad corners are in clip coordinates, where the target runs from -1 to 1; the slack absorbs
    // rounding.
    const auto inTarget = [](const Painter::Data::Quad& quad) {
        const Rect bounds = boundsOf(quad);
        return bounds.min.x > -1.0001f && bounds.min.y > -1.0001f && bounds.max.x < 1.0001f &&
               bounds.max.y < 1.0001f;
    };
    painter.sprite(land, {}, large);
    ASSERT_EQ(painter.data().quads.size(), 1u);
    EXPECT_TRUE(inTarget(painter.data().quads[0]));
    const auto cut = renderer.capture(painter).pixels;

    // The same picture as two triangles, which are never cut.
    painter.begin(Vec2(side));
    const MeshVertex a{large.min, {0, 0}}, b{{large.max.x, large.min.y}, {1, 0}}, c{large.max, {1, 1}},
        d{{large.min.x, large.max.y}, {0, 1}};
    // Two triangles that share the diagonal from a to c, each taking a quad of its own.
    const std::array mesh{a, b, c, c, d, a};
    painter.triangles(land, {}, mesh);
    ASSERT_EQ(painter.data().quads.size(), 2u);
    EXPECT_FALSE(inTarget(painter.data().quads[0]));
    EXPECT_TRUE(std::ranges::equal(renderer.capture(painter).pixels, cut,
                                   [](int x, int y) { return std::abs(x - y) <= 1; }));

    // A turned one is cut as well where that takes no more corners, and otherwise keeps its own.
    painter.begin(Vec2(side));
    painter.sprite(land, Affine::from({}, 10, {1, 1}), large);
    // Only the right corner sticks out, and cutting it would leave five corners, too many for a
    // quad.
    painter.sprite(land, Affine::from({70, 0}, 45, {1, 1}), square);
    ASSERT_EQ(painter.data().quads.size(), 2u);
    EXPECT_TRUE(inTarget(painter.data().quads[0]));
    EXPECT_FALSE(inTarget(painter.data().quads[1]));
}

// What something opaque drawn later hides is cut out of a large quad below it, in pieces that neither
// overlap nor leave gaps: under the same covers it looks the same as the whole quad.
TEST_F(Pixels, AQuadIsCutAroundWhatIsHiddenAndLooksTheSameUnderIt) {
    const Sprite land = Sprite::named("Ingame_Bg_House_Temp_01");
    const Rect large{{-180, -300}, {220, 260}};
    // Overlapping, sharing edges, past the target's edge, and one too small to pay for its pieces.
    const std::array<Rect, 5> covers{Rect{{-60, -40}, {10, 30}}, Rect{{-20, -10}, {50, 60}},
                                     Rect{{10, 60}, {50, 90}}, Rect{{60, -120}, {140, -50}},
                                     Rect{{-90, 80}, {-84, 86}}};
    const auto picture = [&](bool hide, const Paint& paint) {
        painter.begin(Vec2(side));
        // The covers are announced for the large sprite alone and withdrawn before they are drawn,
        // or they would be left out themselves.
        if (hide) painter.setHidden(covers);
        painter.sprite(land, {}, large, paint);
        const size_t quads = painter.data().quads.size();
        painter.setHidden({});
        for (const Rect& cover : covers) painter.sprite(flat, {}, cover, {.color = Color::rgb(0x40a0ff)});
        return std::pair(quads, renderer.capture(painter).pixels);
    };
    // At half opacity an overlap between pieces would blend twice and a gap would bare the
    // backdrop, so either would show.
    for (const Paint& paint : {Paint{}, Paint{.color = Color::rgb(0xffe0c0, 0.5f)}}) {
        const auto [wholeQuads, whole] = picture(false, paint);
        const auto [cutQuads, cut] = picture(true, paint);
        EXPECT_EQ(wholeQuads, 1u);
        EXPECT_GT(cutQuads, 4u);
        EXPECT_TRUE(std::ranges::equal(cut, whole, [](int x, int y) { return std::abs(x - y) <= 1; }));
        // Two blank pictures would also be equal, so the result must differ from an empty one.
        EXPECT_FALSE(std::ranges::equal(cut, renderer.capture(Painter()).pixels));
    }

    // A turned quad, or one in two colours, is only left out where it lies wholly inside a cover.
    painter.begin(Vec2(side));
    painter.setHidden(covers);
    painter.sprite(land, Affine::from({}, 10, {1, 1}), square);
    painter.sprite(flat, {}, {{-50, -30}, {0, 20}});
    const MeshVertex a{{-100, -100}, {0, 0}, Color::rgb(red)}, b{{100, -100}, {1, 0}}, c{{100, 100}, {1, 1}},
        d{{-100, 100}, {0, 1}};
    const std::array mesh{a, b, c, c, d, a};
    painter.triangles(flat, {}, mesh);
    // One for the turned sprite, none for the second, which lies inside the first cover, and two
    // for the mesh.
    EXPECT_EQ(painter.data().quads.size(), 3u);
}

// A sprite whose rectangle reads clear at its corners, or in its middle, leaves them out, and looks the same
// turned and where the target's edge cuts it.
TEST_F(Pixels, ASpriteLeavesOutItsClearPartsAndLooksTheSame) {
    struct Case {
        const char* name;
        Affine transform;
        size_t quads;
    };
    const Rect large{{-70, -70}, {70, 70}};
    // The quad count belongs to the sprite, 3 for fx_blast and 8 for fx_ring, whatever the turn,
    // mirroring or scale; here just a quad lost past the edge changes it.
    for (const auto& [name, transform, quads] : {Case{"fx_blast", Affine::from({10, -5}, 25, {1, 0.8f}), 3},
                                                 {"fx_blast", Affine::from({60, 0}, 0, {1, 1}), 3},
                                                 {"fx_ring", Affine::from({-8, 6}, 10, {1.2f, 1}), 8},
                                                 // One of its quads lies wholly past the edge.
                                                 {"fx_ring", Affine::from({-70, 0}, 0, {1, 1}), 7},
                                                 // Mirrored, turned, small, and past a corner of the target.
                                                 {"fx_ring", Affine::from({5, 0}, 125, {-1, 0.75f}), 8},
                                                 {"fx_blast", Affine::from({0, 10}, 200, {1, -1}), 3},
                                                 {"fx_ring", Affine::from({20, -30}, 40, {0.1f, 0.1f}), 8},
                                                 {"fx_blast", Affine::from({-12, 3}, 0, {0.07f, 0.07f}), 3},
                                                 {"fx_blast", Affine::from({-75, 75}, 35, {1, 1}), 3}}) {
        const Sprite sprite = Sprite::named(name);
        painter.begin(Vec2(side));
        painter.sprite(sprite, transform, large, {.color = Color::rgb(0xffc0a0, 0.9f)});
        EXPECT_EQ(painter.data().quads.size(), quads) << name << " at " << transform.origin.x;
        const auto hulled = renderer.capture(painter).pixels;

        // The whole rectangle as two triangles, which keep it.
        painter.begin(Vec2(side));
        const Rect& content = sprite->content;
        // The content rectangle is taken in parts of the sprite's full size and laid at the same
        // parts of the large one: content from 0.25 to 0.75 of the width would span x from -35 to
        // 35.
        const Rect shown{large.at(content.min / sprite->size), large.at(content.max / sprite->size)};
        const MeshVertex a{shown.min, content.min / sprite->size},
            b{{shown.max.x, shown.min.y}, Vec2(content.max.x, content.min.y) / sprite->size},
            c{shown.max, content.max / sprite->size},
            d{{shown.min.x, shown.max.y}, Vec2(content.min.x, content.max.y) / sprite->size};
        const std::array mesh{a, b, c, c, d, a};
        painter.triangles(sprite, transform, mesh, {.color = Color::rgb(0xffc0a0, 0.9f)});
        const auto whole = renderer.capture(painter).pixels;
        EXPECT_TRUE(std::ranges::equal(hulled, whole, [](int x, int y) { return std::abs(x - y) <= 1; }))
            << name << " at " << transform.origin.x;
        EXPECT_FALSE(std::ranges::equal(hulled, renderer.capture(Painter()).pixels));
    }
}

// An outline that is its sprite's silhouette, grown, is drawn with the sprite in one quad where it can be,
// and looks as the two did apart, also where the screen's edge cuts it.
TEST_F(Pixels, AnOutlineAndItsSpriteTakeOneQuadAndLookAsTheyDidApart) {
    struct Case {
        Color skinColor, skinFlash;
        float grown;
        size_t quads;
    };
    struct Placement {
        Vec2 at;
        float turn;
        Vec2 scale;
    };
    const Color white{}, none{1, 1, 1, 0};
    // The first placement stands turned and stretched at the centre; the second reaches past the
    // target's right edge.
    for (const auto& [at, turn, scale] : {Placement{Vec2(0), 30, {3, 2.6f}}, {{20, -4}, 0, Vec2(3)}})
        for (const auto& [skinColor, skinFlash, grown, quads] :
             {Case{white, none, 1.08f, 1},
              {white, Color::rgb(0xffe0a0, 0.55f), 1.05f, 1},
              {Color::rgb(0xff8080), none, 1.08f, 2},
              {white.withAlpha(0.5f), none, 1.08f, 2},
              // Its rim would read past the sprite's clear space on its page.
              {white, none, 1.4f, 2}}) {
            const auto paintBoulder = [&](bool joined) {
                Node& stage = Scene::root().addChild("Stage");
                stage.addChild("Main").add<Camera>();
                Node& art = stage.addChild("Art");
                art.add<SortingGroup>();
                art.setPosition(at);
                art.setRotation(turn);
                art.setScale(scale);
                auto& skin = art.addChild("Skin").add<SpriteRenderer>();
                // As a child of the skin the outline can be joined with it; beside the skin it
                // lands in the same place but is drawn on its own.
                auto& outline = (joined ? skin.node() : art).addChild("Outline").add<SpriteRenderer>();
                for (SpriteRenderer* renderer : {&skin, &outline})
                    renderer->sprite = Sprite::named("Ingame_Boulder_01");
                // Puts the skin over the outline, though the outline was added later.
                skin.order = 1;
                skin.color = skinColor;
                skin.flash = skinFlash;
                outline.flash = Color::rgb(red);
                outline.color.a = 0.8f;
                outline.node().setScale(Vec2(grown));
                painter.begin(Vec2(side));
                paintWorld(painter);
                // The painter already holds the quads; switched off, this stage stays out of the
                // next call's picture.
                stage.setActive(false);
                const bool inTarget = std::ranges::all_of(painter.data().quads, [](const auto& quad) {
                    return std::ranges::all_of(quad,
                                               [](const Vertex& corner) { return corner.position.x <= 1; });
                });
                EXPECT_TRUE(inTarget) << "cut at the edge";
                return std::pair(painter.data().quads.size(), renderer.capture(painter).pixels);
            };
            const auto [joinedQuads, joined] = paintBoulder(true);
            const auto [apartQuads, apart] = paintBoulder(false);
            // One quad is expected when the skin is untinted and opaque, with or without a flash.
            // A tint, half opacity or a much larger outline keeps two.
            EXPECT_EQ(joinedQuads, quads) << grown << " at " << at.x;
            EXPECT_EQ(apartQuads, 2u);
            EXPECT_TRUE(std::ranges::equal(joined, apart, [](int a, int b) { return std::abs(a - b) <= 2; }))
                << grown << " at " << at.x;
            EXPECT_FALSE(std::ranges::equal(joined, renderer.capture(Painter()).pixels));
        }
}

TEST_F(Pixels, OutlinesLieUnderEveryGlyphOfACentredText) {
    paintLabel("II");
    // Half the width of one I, so the two stems stand at plus and minus this.
    const int stem = roundToInt(TextLayout("I", {.size = 100}, {}).size().x / 2);
    // Two points on either side of each stem's middle; the inner ones could turn red if a glyph's
    // outline were painted over its neighbour.
    for (int x : {-stem - 5, -stem + 7, stem - 7, stem + 5}) EXPECT_EQ(colorAt(x, 0), white) << x;
    // The glyph ends between 34 and 39 from the middle, and 18 of outline further, between 52 and
    // 57, the backdrop begins.
    for (int up : {-1, 1}) {
        EXPECT_EQ(colorAt(stem, 34 * up), white);
        EXPECT_EQ(colorAt(stem, 39 * up), red);
        EXPECT_EQ(colorAt(stem, 52 * up), red);
        EXPECT_EQ(colorAt(stem, 57 * up), backdrop);
    }
}

// A glyph whose outline covers no glyph drawn before it draws both in one quad; the next one can't.
TEST_F(Pixels, EveryOtherOutlinedGlyphTakesOneQuadAndTheRowLooksTheSame) {
    paintLabel("IIII");
    // Two glyphs take one quad each and the two others a second one for the outline: 2 + 4 = 6.
    EXPECT_EQ(painter.data().quads.size(), 6u);
    const int advance = roundToInt(TextLayout("I", {.size = 100}, {}).size().x);
    for (int stem = 0; stem < 4; ++stem) {
        // The four stems stand at -1.5, -0.5, 0.5 and 1.5 advances.
        const int x = (2 * stem - 3) * advance / 2;
        for (int y : {-30, 0, 30}) EXPECT_EQ(colorAt(x, y), white) << stem << " " << y;
        EXPECT_EQ(colorAt(x, 52), red) << stem;
        EXPECT_EQ(colorAt(x, 57), backdrop) << stem;
        if (stem > 0) {
            EXPECT_EQ(colorAt(x - advance / 2, 0), red) << stem;
        }
    }
}

TEST_F(Pixels, AGridThatKeepsChangingPagesStaysWithinTheDrawCallBudget) {
    const auto paintCards = [&](int count) {
        painter.begin(Vec2(side));
        for (int i = 0; i < count; ++i) {
            // Covers the whole target, so the last card alone is seen and sixty must look like
            // one.
            painter.sprite(flat, {}, {Vec2(-side), Vec2(side)});
            painter.sprite(Sprite::named("Skin_00"), {}, square);
            paintLabel("7");
        }
        return renderer.capture(painter).pixels;
    };
    const auto one = paintCards(1);
    EXPECT_EQ(painter.batchCount(), 2);
    EXPECT_TRUE(paintCards(60) == one);
    // At two batches a card, sixty would take 120.
    EXPECT_LE(painter.batchCount(), 20);
}

TEST_F(Pixels, ThePictureSurvivesAFullGlyphAtlasAndALostContext) {
    const auto paintScene = [&] {
        painter.begin(Vec2(side));
        painter.sprite(Sprite::named("icon_star"), {}, square);
        paintLabel("한g");
    };
    paintScene();
    const auto before = renderer.capture(painter).pixels;
    // The same glyph at another place on a page may round differently.
    const auto unchanged = [&] {
        return std::ranges::equal(renderer.capture(painter).pixels, before,
                                  [](int a, int b) { return std::abs(a - b) <= 4; });
    };

    const int firstPage = GlyphAtlas::currentPage()->id;
    // Asks for new glyphs until the atlas has to open another page.
    for (unsigned glyph = 1; GlyphAtlas::currentPage()->id == firstPage; ++glyph)
        GlyphAtlas::find(Font::at("font/korean"), glyph);
    context.replace();
    // The painter still holds the quads from before, so the renderer must send their textures to
    // the new context again.
    renderer.contextLost();
    EXPECT_TRUE(unchanged());

    paintLabel("new");
    // Shows that the comparison can fail at all.
    EXPECT_FALSE(unchanged());
    paintScene();
    EXPECT_TRUE(unchanged());
}

// A straight ribbon that fades as it changes hue shows, at each of its points, the colour it has there.
TEST_F(Pixels, AStraightRibbonThatFadesToAnotherHueKeepsItsColourAlongTheWay) {
    Node& node = Scene::root().addChild("Beam");
    auto& line = node.add<LineRenderer>();
    line.startWidth = line.endWidth = 30;
    line.startColor = Color::rgb(red);
    line.endColor = Color::rgb(0x0000ff).withAlpha(0);
    for (int x = -80; x <= 80; x += 20) line.points.push_back({static_cast<float>(x), 0});
    line.draw(painter);
    for (int x : {-40, 0, 40}) {
        // The beam runs from -80 to 80, so x = -40 is a quarter of the way, with alpha 0.75. Red
        // is then 0.75 of 255 at alpha 0.75 over the backdrop's 43, which gives 154.
        const float along = (x + 80) / 160.f;
        const Color color = lerp(line.startColor, line.endColor, along);
        const Color under = Color::rgb(backdrop);
        const auto channel = [&](float own, float below) {
            return roundToInt(255 * (own * color.a + below * (1 - color.a)));
        };
        const unsigned seen = colorAt(x, 0);
        const int expected[] = {channel(color.r, under.r), channel(color.g, under.g),
                                channel(color.b, under.b)};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(static_cast<int>(seen >> (16 - 8 * i) & 0xff), expected[i], 2) << x << " " << i;
    }
    // The scene root is shared, so the beam has to go before the next test.
    node.destroy();
    Application::runFrame(0);
}

TEST_F(Pixels, ATextureCameraDrawsItsSubjectIntoAPictureThatOnlyARawImageShows) {
    Node& stage = Scene::root().addChild("Stage");
    stage.addChild("Main").add<Camera>();
    Node& rig = stage.addChild("Rig");
    auto& eye = rig.addChild("Eye").add<TextureCamera>();
    eye.pixelSize = {100, 50};
    const auto patch = [&](Vec2 at, unsigned color) {
        auto& patch = rig.addChild("Patch").add<SpriteRenderer>();
        patch.sprite = flat;
        patch.color = Color::rgb(color);
        patch.drawSize = Vec2{8, 4};
        patch.node().setPosition(at);
    };
    patch({-5, 2.5f}, red);
    patch({5, -2.5f}, 0x00ff00);
    const auto count = [&](int color) {
        const Bitmap bitmap = renderer.capture(painter);
        int found = 0;
        for (size_t i = 0; i < bitmap.pixels.size(); i += 4)
            found += (bitmap.pixels[i] << 16 | bitmap.pixels[i + 1] << 8 | bitmap.pixels[i + 2]) == color;
        return found;
    };

    // The main camera leaves the subject out.
    paintWorld(painter);
    // The one pass belongs to the texture camera: with its rig switched off, below, there is none.
    EXPECT_EQ(painter.data().passes.size(), 1u);
    EXPECT_EQ(count(static_cast<int>(red)), 0);

    // Upright, and clear where nothing was drawn.
    auto& image = Scene::root().addChild("Image").add<RawImage>();
    image.camera = &eye;
    image.node().setSizeDelta({200, 100});
    // Centres the view at one unit to a pixel, as colorAt counts.
    painter.setView({Vec2(-side / 2.f), Vec2(side / 2.f)});
    image.draw(painter, {}, 1);
    // The image shows the patch from (-5, 2.5) at ten times that, and a picture drawn upside down
    // would put red at (-50, -25).
    EXPECT_EQ(colorAt(-50, 25), red);
    EXPECT_EQ(colorAt(50, -25), 0x00ff00u);
    for (auto [x, y] : {std::pair{-50, -25}, {50, 25}, {0, 80}}) EXPECT_EQ(colorAt(x, y), backdrop);

    // Switched off, it costs no pass and shows nothing.
    rig.setActive(false);
    painter.begin(Vec2(side));
    paintWorld(painter);
    image.draw(painter, {}, 1);
    EXPECT_TRUE(painter.data().passes.empty());
    EXPECT_EQ(painter.batchCount(), 0);

    stage.destroy();
    image.node().destroy();
    Application::runFrame(0);
}

} // namespace
} // namespace qv
