/*
 * Builds small widget layouts from inline markup, moves time on frame by frame and compares
 * positions, scales, colours and texts with worked-out values. Each test keeps references into the
 * tree that it built, so one widget is followed through several shows, presses or replays. That
 * repetition is the point of most loops here: state left over from the first round would spoil the
 * second. Tests that set the time scale to 0 tell movement on game time from movement that goes on
 * while the game stands still.
 */
#include "engine/ui/text.h"
#include "game/ui/atlas_sprite_binder.h"
#include "game/ui/bounce.h"
#include "game/ui/menu.h"
#include "game/ui/screen_flash.h"
#include "game/ui/stroke_rings.h"
#include "game/ui/text_handler.h"
#include "game/ui/ui_collapse_section.h"
#include "game/ui/ui_equip_corners.h"
#include "support/engine_test.h"

namespace qv {
namespace {

using Widgets = EngineTest;

// Six frames take x to -12. The 30 frames at scale 0 must not use up any of the way back, so seven
// more at scale 1 end exactly at mypos.
TEST_F(Widgets, ABounceGoesOutAndBackOnGameTime) {
    Node& node = build(R"(<Bounce_Position name="Gun" WantPos="-12 0" mypos="0 5"/>)");
    node.require<Bounce_Position>().Bounce_Start();
    frames(6);
    EXPECT_NEAR(node.position().x, -12, 0.01);
    Time::setScale(0);
    frames(30);
    EXPECT_NEAR(node.position().x, -12, 0.01);
    Time::setScale(1);
    frames(7);
    EXPECT_EQ(node.position(), Vec2(0, 5));
}

// A press shrinks the button to nine tenths of its own scale, here 2 to 1.8. The second press
// comes two frames after the release, while the button is still growing back, and must again reach
// 1.8. Taking the scale of that moment as the resting one would let the button drift.
TEST_F(Widgets, AButtonComesBackFromAnyPressWhileTheGameStandsStill) {
    Time::setScale(0);
    Node& node = build(R"(<BounceBtn name="Buy" scale="2"/>)");
    auto& button = node.require<BounceBtn>();
    for (int press = 0; press < 2; ++press) {
        button.onPointerDown({});
        frames(10);
        EXPECT_FLOAT_EQ(node.scale().x, 1.8f);
        button.PlayHoldBounce();
        frames(3);
        EXPECT_GT(node.scale().x, 1.8f);
        button.onPointerUp({});
        frames(2);
    }
    frames(10);
    EXPECT_EQ(node.scale(), Vec2(2));
}

// The exit lowers y by exitDrop, from 50 to -50, and fades alpha to 0. Switching the node off and
// on must restore both, or the second show would start low and invisible.
TEST_F(Widgets, ABannerDropsOutAndIsWholeAgainAtItsNextShow) {
    Node& banner =
        *build(R"(<Node name="Page"><UIBannerPop name="Banner" pos="10 50" size="400 100" restScale="1"
        swayDistance="30" exitEnabled="true" exitDrop="100"/></Node>)")
             .find("Banner");
    for (int show = 0; show < 2; ++show) {
        frames(40);
        EXPECT_EQ(banner.position(), Vec2(10, 50));
        EXPECT_EQ(banner.require<CanvasGroup>().alpha, 1);
        frames(80);
        EXPECT_NEAR(banner.position().y, -50, 0.01);
        EXPECT_NEAR(banner.require<CanvasGroup>().alpha, 0, 1e-4);
        banner.setActive(false);
        banner.setActive(true);
    }
}

// Play on a hidden frame is kept until the frame is shown, when the corner starts 24 away from its
// place. An x below -3 is beyond the resting 0, which is the overshoot. The second show finds the
// corner at rest, so the request was used up by the first.
TEST_F(Widgets, CornersPlayOnceWhenNextShownAndOvershoot) {
    Node& frame = build(R"(<UIEquipCorners name="Frame" size="200" corners="Corner" idleEnabled="false">
        <Node name="Corner" anchor="top right"/></UIEquipCorners>)");
    const Node& corner = *frame.find("Corner");
    frame.setActive(false);
    frame.require<UIEquipCorners>().Play();
    frame.setActive(true);
    EXPECT_NEAR(length(corner.position()), 24, 0.01);
    frames(8);
    EXPECT_LT(corner.position().x, -3);
    frames(20);
    frame.setActive(false);
    frame.setActive(true);
    EXPECT_EQ(corner.position(), Vec2(0));
    EXPECT_EQ(frame.scale(), Vec2(1));
}

// Each replay starts while both rings are still live and must drop back to one. The final count
// includes rings that are no longer live: three plays needed two in all.
TEST_F(Widgets, RipplesReuseTheirRings) {
    Node& node = build(R"(<UIStrokeRipple name="Card" size="100"/>)");
    const auto liveRings = [&] {
        return std::ranges::count_if(node.allInChildren<RoundedRing>(), &Component::live);
    };
    for (int play = 0; play < 3; ++play) {
        node.require<UIStrokeRipple>().Play();
        frames(2);
        EXPECT_EQ(liveRings(), 1);
        frames(8);
        EXPECT_EQ(liveRings(), 2);
    }
    frames(40);
    EXPECT_EQ(liveRings(), 0);
    EXPECT_EQ(node.allInChildren<RoundedRing>().size(), 2u);
}

TEST_F(Widgets, ABurstFromACornerCoversTheScreenUntilCleared) {
    Time::setScale(0);
    ScreenFlash::BurstWhite({0, 0}, 0.5f, 0, 0);
    const Node& flash = Scene::find<ScreenFlash>()->node();
    const Image& panel = flash.find("Panel")->require<Image>();
    frames(40);
    // From a corner, the farthest point is a whole diagonal away, so the ring's width must be
    // twice that. On a 300 by 400 screen that is a diagonal of 500 and a width of 1000.
    EXPECT_NEAR(flash.find("Ring_0")->worldRect().size().x, 2 * length(flash.size()), 1);
    // Without a real size the comparison above would hold as 0 against 0.
    EXPECT_GT(flash.size().x, 0);
    EXPECT_EQ(panel.color.a, 0);
    frames(100);
    EXPECT_EQ(panel.color.a, 1);
    ScreenFlash::Clear();
    EXPECT_EQ(panel.color.a, 0);
}

TEST_F(Widgets, ACollapsedSectionKeepsTheRestInsideThePanel) {
    Node& root = build(R"(<UICollapseSection name="Popup" section="Board" background="Back" followTop="Title">
        <Node name="Back" size="500 600"/><Node name="Title" pos="0 250"/><Node name="Board" size="400 200"/>
        <Node name="Start" pos="0 -250"/></UICollapseSection>)");
    // Hiding the 200 high board shrinks the panel from 600 to 400. The repeated false must not
    // take off another 200. Title and Start keep their distance of 50 from the top and bottom
    // edges.
    for (const bool visible : {false, false, true}) {
        root.require<UICollapseSection>().SetSectionVisible(visible);
        const Rect panel = root.find("Back")->worldRect();
        EXPECT_EQ(panel.size().y, visible ? 600 : 400);
        EXPECT_EQ(root.find("Title")->worldPosition().y, panel.max.y - 50);
        EXPECT_EQ(root.find("Start")->worldPosition().y, panel.min.y + 50);
    }
}

TEST_F(Widgets, TabsAffixesAndBoundSpritesWorkFromALayout) {
    AtlasManager::Instance().LoadAllAtlas();
    // The lists pair up by position, and the empty first entry in Btn_list leaves Level without a
    // button. Tab, with _num 1, brings up Paw, whose sprite is bound although its page starts out
    // hidden.
    Node& root = build(R"(<Menu name="Tabs" Menu_objs="Level;Paw" Btn_list=";Tab">
        <Text name="Level"><TextHandler prefix="Lv."/></Text>
        <Image name="Paw"><AtlasSpriteBinder spriteKey="icon_paw"/></Image>
        <Menu_Btn name="Tab" _num="1" _menu="Tabs"/></Menu>)");
    frames();
    auto& level = *root.findInChildren<TextHandler>();
    level.SetText("3");
    level.SetSuffix("/9", false);
    EXPECT_EQ(level.rawText(), "Lv.3/9");
    EXPECT_FALSE(root.find("Paw")->activeSelf());

    root.findInChildren<Menu_Btn>()->onClick();
    EXPECT_FALSE(level.live());
    EXPECT_TRUE(root.findInChildren<Image>()->live());
    EXPECT_EQ(root.findInChildren<Image>()->sprite, Sprite::named("icon_paw"));
}

} // namespace
} // namespace qv
