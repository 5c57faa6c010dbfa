#include "engine/render/painter_data.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_cover.h"
#include "engine/ui/scroll_view.h"
#include "support/engine_test.h"

#include <cstring>

namespace qv {
namespace {

class Card : public PointerHandler {
public:
    std::string heard;
    Callback whenReleased, whenDragBegins;

    bool wantsDrag() const override { return true; }
    void onPointerDown(const PointerEvent&) override { heard += "down "; }
    void onPointerUp(const PointerEvent&) override { heard += "up ", runOnce(whenReleased); }
    void onClick(const PointerEvent&) override { heard += "click "; }
    void onBeginDrag(const PointerEvent&) override { heard += "begin ", runOnce(whenDragBegins); }
    void onDrag(const PointerEvent& event) override { node().setWorldPosition(event.position); }
    void onEndDrag(const PointerEvent&) override { heard += "end "; }
};

class UiTest : public EngineTest {
protected:
    UiTest() { Screen::resize(Screen::referenceSize); }

    Node& screen(std::string_view content) {
        Node& root = build(fmt::format("<ScreenCanvas name='Screen'>{}</ScreenCanvas>", content));
        frames();
        return root;
    }

    static std::string namesAt(Vec2 point) {
        std::string names;
        for (const Node* node : Pointer::nodesAt(point)) names += node->name();
        return names;
    }

    void swipe(Vec2 from, Vec2 to) {
        Pointer::press(from);
        for (int step = 1; step <= 10; ++step, frames()) Pointer::move(lerp(from, to, step / 10.f));
        Pointer::release(to);
    }
};

TEST_F(UiTest, TouchFollowsSortingGroupsAndClips) {
    screen(R"(<Canvas name="a" size="200" overrideSorting="true" sortingOrder="5"><Button/></Canvas>
              <Button name="b" size="200"/>
              <CanvasGroup name="Ghost" blocksTouch="false"><Button name="c" size="200"/></CanvasGroup>
              <Clip name="Window" size="100">
                <Button name="d" size="200"/>
                <Canvas name="e" size="200" overrideSorting="true" sortingOrder="-1"><Button/></Canvas>
              </Clip>
              <Image name="Decoration" size="200"/>)");
    EXPECT_EQ(namesAt({0, 0}), "adbe");
    EXPECT_EQ(namesAt({80, 0}), "abe");
}

TEST_F(UiTest, ThePressedNodeKeepsThePointerAndMayHideItself) {
    Card& card = screen("<Node name='Card' size='200'/>").child(0).add<Card>();
    swipe({0, 0}, {400, 0});
    EXPECT_EQ(std::exchange(card.heard, {}), "down begin up click end ");

    card.whenReleased = [&] { card.node().setActive(false); };
    swipe({400, 0}, {0, 0});
    EXPECT_EQ(card.heard, "down begin up ");
}

TEST_F(UiTest, NoDragFollowsATouchThatItsOwnHandlerEnded) {
    Card& card = screen("<Node name='Card' size='200'/>").child(0).add<Card>();
    card.whenDragBegins = Pointer::cancel;
    swipe({0, 0}, {400, 0});
    EXPECT_EQ(card.heard, "down begin up end ");
    EXPECT_EQ(card.node().position(), Vec2(0));
}

TEST_F(UiTest, ScrollingTakesThePressFromAButtonThenCoastsToItsEnd) {
    Node& root = screen(R"(<Node name="Well" size="400">
                             <Scroll spacing="0" padding="0"><Repeat count="3"><Button name="Row" size="400 200"/></Repeat></Scroll>
                           </Node>)");
    int clicks = 0;
    const Subscription counting = root.find("Row")->require<Button>().clicked.subscribe([&] { ++clicks; });
    const ScrollView& scroll = *root.findInChildren<ScrollView>();
    swipe({0, 100}, {0, 105});
    EXPECT_EQ(clicks, 1);

    swipe({0, 20}, {0, 170});
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(scroll.offset(), 151);
    frames(180);
    EXPECT_NEAR(scroll.offset(), 200, 0.01);
}

TEST_F(UiTest, LayoutsSkipHiddenItemsAndFollowTheScreen) {
    Node& root = screen(R"(<SafeArea name="Safe">
                             <Row name="Row" anchor="top right" size="0 100" spacing="10" fitWidth="true">
                               <Node name="a" size="100"/><Node name="b" size="50"/><Node name="c" size="100"/>
                             </Row>
                           </SafeArea>)");
    EXPECT_EQ(root.find("a")->worldRect().min, Vec2(270, 860));
    root.find("b")->setActive(false);
    Screen::resize({540, 1260}, {.top = 30});
    frames();
    EXPECT_EQ(root.find("a")->worldRect().min, Vec2(330, 1100));
}

// Only an opaque, upright panel across the whole width hides the world behind it, below its inset.
TEST_F(UiTest, AWorldCoverHidesTheWorldOnlyWhereItIsSurelyOpaque) {
    const Rect whole = Screen::rect();
    const struct {
        std::string_view wrapper, image;
        bool hides;
    } cases[] = {
        {"Node", "sprite='white'", true},
        {"Node", "sprite='white' margin='20 0'", false},
        {"Node", "sprite='white' color='white/0.9'", false},
        {"Node", "sprite='white' additive='true'", false},
        {"Node", "sprite='white' fill='Up' fillAmount='0.5'", false},
        {"Node", "", false},
        {"CanvasGroup alpha='0.5'", "sprite='white'", false},
        {"Clip", "sprite='white'", false},
    };
    for (const auto& [wrapper, image, hides] : cases) {
        Node& root =
            screen(fmt::format("<{} name='Hud' anchor='fill'><Image name='Tray' anchor='bottom fill-x' "
                               "pos='0 -100' size='0 500' {}><WorldCover inset='40'/></Image></{}>",
                               wrapper, image, wrapper.substr(0, wrapper.find(' '))));
        const Rect tray = root.child(0).child(0).worldRect();
        const Rect shown = WorldCover::uncovered(whole);
        EXPECT_EQ(shown.min.y, hides ? tray.max.y - 40 : whole.min.y) << wrapper << " " << image;
        EXPECT_EQ(shown.max, whole.max);
        if (hides) {
            root.child(0).child(0).get<WorldCover>()->setEnabled(false);
            EXPECT_EQ(WorldCover::uncovered(whole).min.y, whole.min.y);
        }
        root.destroy();
        frames();
    }
}

// A button's shadow is left out where its plate, drawn next, surely covers it: opaque, upright and unfaded.
TEST_F(UiTest, WhatAnOpaquePlateCoversJustBehindItIsLeftOut) {
    const struct {
        std::string_view wrapper, plate;
        size_t shadowQuads;
    } cases[] = {
        {"Node", "", 7},
        {"Node", "color='white/0.9'", 9},
        {"Node", "rotation='10'", 9},
        {"Node", "fill='Up' fillAmount='1'", 9},
        {"CanvasGroup alpha='0.5'", "", 9},
    };
    for (const auto& [wrapper, plate, shadowQuads] : cases) {
        Node& root = screen(fmt::format(
            "<{} name='Button' size='144'><Image name='Shadow' anchor='fill' margin='2 20 -4 -10' "
            "sprite='ui_round' "
            "color='#2b2140/0.25'/><Image name='Plate' anchor='fill' sprite='ui_btn_cream' {}/></{}>",
            wrapper, plate, wrapper.substr(0, wrapper.find(' '))));
        Painter painter;
        painter.begin(Screen::pixelSize());
        paintUi(painter);
        const auto& quads = painter.data().quads;
        const size_t plateQuads = plate.starts_with("fill") ? 1 : 9;
        ASSERT_EQ(quads.size(), shadowQuads + plateQuads) << wrapper << " " << plate;
        // The shadow's quads that are left out lay within the plate's opaque middle.
        if (shadowQuads < 9) {
            Painter whole;
            whole.begin(Screen::pixelSize());
            root.find("Plate")->setActive(false);
            paintUi(whole);
            const Sprite cream = Sprite::named("ui_btn_cream");
            const float inset = cream->opaqueInset;
            ASSERT_GT(inset, 0);
            Rect middle = root.find("Plate")->worldRect();
            middle = {middle.min + Vec2(inset), middle.max - Vec2(inset)};
            const Rect screenRect = Screen::rect();
            int left = 0;
            for (const auto& quad : whole.data().quads) {
                const Rect bounds = boundsOf(quad);
                const Rect inView{screenRect.at(bounds.min * 0.5f + Vec2(0.5f)),
                                  screenRect.at(bounds.max * 0.5f + Vec2(0.5f))};
                const bool kept = std::ranges::any_of(
                    quads, [&](const auto& drawn) { return std::memcmp(&drawn, &quad, sizeof quad) == 0; });
                if (kept) continue;
                ++left;
                EXPECT_GE(inView.min.x, middle.min.x - 0.01f);
                EXPECT_GE(inView.min.y, middle.min.y - 0.01f);
                EXPECT_LE(inView.max.x, middle.max.x + 0.01f);
                EXPECT_LE(inView.max.y, middle.max.y + 0.01f);
            }
            EXPECT_EQ(left, 2);
        }
        root.destroy();
        frames();
    }
}

} // namespace
} // namespace qv
