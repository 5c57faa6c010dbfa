#include "engine/host/application.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/painter_data.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world.h"
#include "engine/scene/scene.h"
#include "support/picture_test.h"

#include <random>

namespace qv {
namespace {

struct Marker : Renderer {
    void draw(Painter&) override { *drawn += node().name(); }

    std::string* drawn = nullptr;
};

class WorldRender : public PictureTest {
protected:
    ~WorldRender() override {
        stage.destroy();
        Application::runFrame(0);
    }

    Marker& mark(Node& parent, const char* name, float y, int order = 0) {
        Marker& marker = parent.addChild(name).add<Marker>();
        marker.node().setPosition({0, y});
        marker.order = order;
        marker.drawn = &drawn;
        return marker;
    }

    std::string paint() {
        painter.begin(Vec2(side));
        paintWorld(painter);
        return std::exchange(drawn, {});
    }

    Vec2 centreOfQuad(size_t index) const {
        const auto& quad = painter.data().quads.at(index);
        return painter.data().projection.inverse().point((quad[0].position + quad[2].position) / 2.f);
    }

    Node& stage = Scene::root().addChild("Stage");
    Camera& camera = stage.addChild("Camera").add<Camera>();
    std::string drawn;
};

TEST_F(WorldRender, SortsByLayerOrderHeightAndCreationWithGroupsAsOne) {
    mark(stage, "g", -9, 1);
    Marker& first = mark(stage, "e", -1);
    mark(stage, "f", -1);
    mark(stage, "b", -5).sortOffset = 6;
    mark(stage, "a", -9, 5).layer = SortingLayer::Ground;
    SortingGroup& group = stage.addChild("Cat").add<SortingGroup>();
    mark(group.node(), "c", -20, 9);
    mark(group.node(), "d", 20, 9);
    EXPECT_EQ(paint(), "abcdefg");

    first.setEnabled(false);
    EXPECT_EQ(paint(), "abcdfg");
    first.setEnabled(true);
    group.node().setPosition({0, -2});
    EXPECT_EQ(paint(), "abefcdg");
    group.setEnabled(false);
    EXPECT_EQ(paint(), "abefgdc");
}

TEST_F(WorldRender, ARendererFindsTheNearestLiveGroupEachTimeItIsEnabled) {
    mark(stage, "a", 10);
    mark(stage, "z", -10);
    SortingGroup& cat = stage.addChild("Cat").add<SortingGroup>();
    mark(cat.node(), "c", 50);
    Marker& d = mark(cat.node(), "d", -50, 1);
    Node& head = cat.node().addChild("Head");
    head.setPosition({0, 30});
    SortingGroup& hat = head.add<SortingGroup>();
    hat.order = 2;
    mark(head, "h", -80);
    EXPECT_EQ(paint(), "acdhz");

    // Moved while switched off, it sorts where it went: alone, in the nested group, then in the outer one.
    const auto moveTo = [&](Node& parent) {
        d.setEnabled(false);
        d.node().setParent(parent);
        d.setEnabled(true);
    };
    moveTo(stage);
    EXPECT_EQ(paint(), "achzd");
    moveTo(head);
    EXPECT_EQ(paint(), "achdz");
    moveTo(cat.node());
    EXPECT_EQ(paint(), "acdhz");

    // A group that is off, or on a node that is off, holds nothing, and its members go to the next one out;
    // back on, it holds them again.
    hat.setEnabled(false);
    EXPECT_EQ(paint(), "achdz");
    hat.setEnabled(true);
    cat.node().setActive(false);
    EXPECT_EQ(paint(), "az");
    cat.node().setActive(true);
    cat.setEnabled(false);
    EXPECT_EQ(paint(), "cazdh");
    cat.setEnabled(true);
    EXPECT_EQ(paint(), "acdhz");
    head.destroy();
    Application::runFrame(0);
    EXPECT_EQ(paint(), "acdz");
}

// Through groups added late, two on a node, switched off and on, on nodes switched off and on and
// destroyed, each live renderer sorts with the nearest live group that a look up through its parents finds.
TEST_F(WorldRender, ARendererAlwaysSortsWithTheNearestLiveGroup) {
    const auto nearestLive = [](const Renderer& renderer) -> SortingGroup* {
        for (const Node* at = &renderer.node(); at; at = at->parent())
            if (SortingGroup* around = at->get<SortingGroup>();
                around && around != &renderer && around->live())
                return around;
        return nullptr;
    };
    std::mt19937 random(24);
    std::vector<Node*> nodes;
    std::vector<SortingGroup*> groups;
    const auto any = [&]() -> Node& { return *nodes[random() % nodes.size()]; };
    for (int round = 0; round < 3000; ++round) {
        const unsigned action = nodes.empty() ? 0 : random() % 6;
        if (action == 0) {
            nodes.push_back(&mark(nodes.empty() || random() % 3 == 0 ? stage : any(), "m", 0).node());
        } else if (action == 1) {
            groups.push_back(&any().add<SortingGroup>());
        } else if (action == 2 && !groups.empty()) {
            SortingGroup& group = *groups[random() % groups.size()];
            group.setEnabled(!group.enabled());
        } else if (action == 3) {
            Node& node = any();
            node.setActive(!node.activeSelf());
        } else if (action == 4) {
            Node& doomed = any();
            doomed.destroy();
            std::erase_if(nodes, [&](const Node* node) { return node->isWithin(doomed); });
            std::erase_if(groups, [&](const SortingGroup* group) { return group->node().isWithin(doomed); });
        } else {
            paint();
            Application::runFrame(0);
        }
        for (Renderer* renderer : Renderer::allLive())
            ASSERT_EQ(renderer->group(), nearestLive(*renderer)) << round;
    }
}

TEST_F(WorldRender, CameraMapsItsViewport) {
    camera.halfHeight = 10;
    camera.viewportMin = {0, 0.5f};
    camera.node().setPosition({3, 4});
    EXPECT_LT(distance(camera.worldToScreen({3, 14}), {0, Screen::rect().max.y}), 0.01f);
    EXPECT_LT(distance(camera.screenToWorld({0, 0}), {3, -6}), 0.01f);
    const Rect screen = camera.screenRect();
    EXPECT_EQ(camera.worldRect().min, camera.screenToWorld(screen.min));
    EXPECT_EQ(camera.worldRect().max, camera.screenToWorld(screen.max));
}

TEST_F(WorldRender, ParticlesFlyFromWhereTheyLeftAndRespectTheCap) {
    auto& particles = stage.addChild("Dust").add<ParticleSystem>();
    particles.sprites = {Sprite::named("white")};
    particles.lifetime = {1.1f};
    particles.speed = {10};
    particles.direction = particles.spread = 0;
    particles.gravity = 8;
    particles.maxParticles = 5;
    particles.emitAt({-9, -9}, 3);
    particles.emitAt({1, 2}, 4);
    particles.node().setPosition({7, 7});
    for (int i = 0; i < 10; ++i) Application::runFrame(0.1);
    paint();
    EXPECT_EQ(painter.data().quads.size(), 4u);
    EXPECT_LT(distance(centreOfQuad(0), {11, -2}), 0.01f);

    Application::runFrame(0.2);
    paint();
    EXPECT_TRUE(painter.data().quads.empty());
    EXPECT_FALSE(particles.alive());
}

// Under what the UI covers, the world is left out, or cut where that takes no more corners.
TEST_F(WorldRender, WhatTheUiCoversIsLeftOutOfTheWorld) {
    for (const Vec2 at : {Vec2{0, -30}, Vec2{0, -15}, Vec2{10, -11}}) {
        auto& patch = stage.addChild("Patch").add<SpriteRenderer>();
        patch.sprite = Sprite::named("white");
        patch.drawSize = Vec2(8);
        patch.node().setPosition(at);
        if (at.x > 0) patch.node().setRotation(45);
    }
    const float line = camera.worldToScreen({0, -14}).y;
    const Rect screen = Screen::rect();
    painter.begin(Vec2(side));
    paintWorld(painter, Rect{{screen.min.x, line}, screen.max});
    // The one wholly covered is gone, the turned one is kept whole and the upright one is cut at the line.
    ASSERT_EQ(painter.data().quads.size(), 2u);
    const Affine toWorld = painter.data().projection.inverse();
    const auto lowest = [&](size_t index) {
        float y = 1e9f;
        for (const Vertex& corner : painter.data().quads[index])
            y = std::min(y, toWorld.point(corner.position).y);
        return y;
    };
    EXPECT_LT(lowest(0), -16.5f);
    EXPECT_NEAR(lowest(1), -14, 0.01f);
}

// A sprite keeps its paint's colours from frame to frame, and takes new ones as soon as its paint changes.
TEST_F(WorldRender, ASpritesColoursFollowEachChangeOfItsPaint) {
    auto& sprite = stage.addChild("Patch").add<SpriteRenderer>();
    sprite.sprite = Sprite::named("white");
    const Color red = Color::rgb(0xff2040), blue = Color::rgb(0x2040ff, 0.5f);
    const Paint paints[] = {
        {red}, {red}, {blue}, {blue, Color::rgb(0xffffff, 0.5f)}, {blue, {1, 1, 1, 0}, true}, {red}};
    for (const Paint& given : paints) {
        sprite.color = given.color;
        sprite.flash = given.flash;
        sprite.additive = given.additive;
        paint();
        ASSERT_EQ(painter.data().quads.size(), 1u);
        const Vertex drawn = painter.data().quads[0][0];
        Painter fresh;
        fresh.begin(Vec2(side));
        fresh.sprite(sprite.sprite, Affine{}, sprite.localRect(), given);
        ASSERT_EQ(fresh.data().quads.size(), 1u);
        EXPECT_EQ(drawn.color, fresh.data().quads[0][0].color);
        EXPECT_EQ(drawn.flash, fresh.data().quads[0][0].flash);
    }
}

// A rung that lies where its neighbours would put it is left out, whatever the spacing; one that bends the
// ribbon, however slightly, or turns it back on itself is kept.
TEST_F(WorldRender, ARibbonSendsEachStraightStretchAsOneQuad) {
    auto& line = stage.addChild("Beam").add<LineRenderer>();
    line.startWidth = line.endWidth = 2;
    line.startColor = Color::rgb(0xff0000);
    line.endColor = Color::rgb(0x0000ff);
    const struct {
        std::vector<Vec2> points;
        size_t quads;
    } cases[] = {
        {{{-8, 0}, {-5, 0}, {-4.5f, 0}, {2, 0}, {8, 0}}, 1},
        {{{-8, -8}, {-2, -2}, {0, 0}, {8, 8}, {8, 0}, {8, -4}}, 4},
        {{{-8, 0}, {0, 0.05f}, {8, 0}}, 2},
        {{{-8, 0}, {4, 0}, {0, 0}}, 2},
    };
    for (const auto& [points, quads] : cases) {
        line.points = points;
        paint();
        EXPECT_EQ(painter.data().quads.size(), quads) << points[1].x;
    }

    // A texture across a ribbon that narrows does not run evenly over one long quad, so each rung stays.
    line.points = cases[0].points;
    line.sprite = Sprite::named("white");
    line.endWidth = 1;
    paint();
    EXPECT_EQ(painter.data().quads.size(), 4u);
    line.sprite = {};
    line.endWidth = 2;

    paint();
    const auto& quad = painter.data().quads.at(0);
    const Affine toWorld = painter.data().projection.inverse();
    EXPECT_LT(distance(toWorld.point(quad[0].position), {-8, 1}), 0.01f);
    EXPECT_LT(distance(toWorld.point(quad[2].position), {8, -1}), 0.01f);
    EXPECT_EQ(quad[0].color, premultipliedBytes(line.startColor));
    EXPECT_EQ(quad[3].color, premultipliedBytes(line.endColor));

    // A plain cap is a fan from its first corner, two quads; a textured one keeps its hub for its texture.
    // Either way it reaches as far.
    line.roundCaps = true;
    for (const auto& [sprite, quads] : {std::pair{Sprite(), 5u}, {Sprite::named("white"), 7u}}) {
        line.sprite = sprite;
        paint();
        EXPECT_EQ(painter.data().quads.size(), quads);
        Vec2 low(1e9f), high(-1e9f);
        for (const auto& each : painter.data().quads) {
            for (const Vertex& corner : each) {
                const Vec2 at = toWorld.point(corner.position);
                low = {std::min(low.x, at.x), std::min(low.y, at.y)};
                high = {std::max(high.x, at.x), std::max(high.y, at.y)};
            }
        }
        // The cap's corners nearest its tip lie 18 degrees to either side.
        EXPECT_LT(distance(low, {-8.951f, -1}), 0.01f);
        EXPECT_LT(distance(high, {8.951f, 1}), 0.01f);
    }
}

} // namespace
} // namespace qv
