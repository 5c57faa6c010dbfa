/*
 * Builds small UI trees from markup, drives them with touches, resizes and frames, and checks
 * touch order, dragging, scrolling, layout and what opaque panels let the renderer leave out.
 * `screen()` runs frames before it returns the root, so tests read positions after layout. The
 * pointer tests compare the string that a `Card` gathers, which shows which events came and in
 * what order. The last two tests run tables of `CoverCase` through `wrapped()`, and destroy each
 * tree before they build the next.
 */
#include "engine/render/painter_data.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen_cover.h"
#include "engine/ui/scroll_view.h"
#include "support/engine_test.h"

#include <cstring>

namespace qv {
namespace {

// A draggable target that writes down its events in order. Moves are not written: they carry the
// node to the pointer, so its position tells of them.
class Card : public PointerHandler {
public:
    std::string heard;
    // Both run after their event is written, so `heard` holds it even if the callback hides the
    // node or ends the touch.
    Callback whenReleased, whenDragBegins;

    bool wantsDrag() const override { return true; }
    void onPointerDown(const PointerEvent&) override { heard += "down "; }
    void onPointerUp(const PointerEvent&) override { heard += "up ", runOnce(whenReleased); }
    void onClick(const PointerEvent&) override { heard += "click "; }
    void onBeginDrag(const PointerEvent&) override { heard += "begin ", runOnce(whenDragBegins); }
    void onDrag(const PointerEvent& event) override { node().setWorldPosition(event.position); }
    void onEndDrag(const PointerEvent&) override { heard += "end "; }
};

// `inner` inside an element opened as `wrapper` (a name, with any attributes of its own) and `attributes`.
std::string wrapped(std::string_view wrapper, std::string_view attributes, std::string_view inner) {
    // The closing tag takes the wrapper only up to its first space, so "CanvasGroup alpha='0.5'"
    // closes as CanvasGroup. Without a space, `find` gives `npos` and the whole name is used.
    return fmt::format("<{} {}>{}</{}>", wrapper, attributes, inner, wrapper.substr(0, wrapper.find(' ')));
}

// A cover's case: what wraps it, the attributes of its image, and whether it hides what lies under it.
struct CoverCase {
    // Views of string literals, which outlive the tables. The plate test keeps its plate's
    // attributes in `image`.
    std::string_view wrapper, image;
    bool hides;
};

class UiTest : public EngineTest {
protected:
    UiTest() { Screen::resize(Screen::referenceSize); }

    Node& screen(std::string_view content) {
        Node& root = build(fmt::format("<ScreenCanvas name='Screen'>{}</ScreenCanvas>", content));
        frames();
        return root;
    }

    // Joins the names from the topmost node down, so one string checks both the hits and their
    // order.
    static std::string namesAt(Vec2 point) {
        std::string names;
        for (const Node* node : Pointer::nodesAt(point)) names += node->name();
        return names;
    }

    void swipe(Vec2 from, Vec2 to) {
        Pointer::press(from);
        // A frame runs after each move. The steps end at 10, so the last move is already at `to`
        // when the release comes.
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
    // The canvas of order 5 is on top, d comes later in the tree than b, and order -1 puts e last.
    // The group keeps c out of touch, and a plain image takes none, though it is drawn late.
    EXPECT_EQ(namesAt({0, 0}), "adbe");
    // 80 is within the 200 wide nodes but outside the clip, which ends at 50. That drops d, while
    // e sorts on its own canvas and is still hit.
    EXPECT_EQ(namesAt({80, 0}), "abe");
}

TEST_F(UiTest, ThePressedNodeKeepsThePointerAndMayHideItself) {
    Card& card = screen("<Node name='Card' size='200'/>").child(0).add<Card>();
    swipe({0, 0}, {400, 0});
    // The card travels with the pointer, so the release lands on it and still counts as a click,
    // which comes before the end of the drag. The exchange empties the record for the second
    // swipe.
    EXPECT_EQ(std::exchange(card.heard, {}), "down begin up click end ");

    card.whenReleased = [&] { card.node().setActive(false); };
    // The first swipe left the card at 400, so this one starts there. Hidden in its release
    // handler, the card hears neither the click nor the end.
    swipe({400, 0}, {0, 0});
    EXPECT_EQ(card.heard, "down begin up ");
}

TEST_F(UiTest, NoDragFollowsATouchThatItsOwnHandlerEnded) {
    Card& card = screen("<Node name='Card' size='200'/>").child(0).add<Card>();
    // The cancel comes from inside the begin handler. The card still hears up and end, but no
    // click, and no move reaches it, so it stays at zero.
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
    // Five units are too few to start a scroll, so the press stays with the button and clicks.
    swipe({0, 100}, {0, 105});
    EXPECT_EQ(clicks, 1);

    swipe({0, 20}, {0, 170});
    EXPECT_EQ(clicks, 1);
    // The finger went 150 up, and the content may not have run ahead of it by the time of release.
    EXPECT_LT(scroll.offset(), 151);
    frames(180);
    // Three rows of 200 in a well of 400 leave 200 to scroll, and the coasting stops exactly
    // there.
    EXPECT_NEAR(scroll.offset(), 200, 0.01);
}

TEST_F(UiTest, LayoutsSkipHiddenItemsAndFollowTheScreen) {
    Node& root = screen(R"(<SafeArea name="Safe">
                             <Row name="Row" anchor="top right" size="0 100" spacing="10" fitWidth="true">
                               <Node name="a" size="100"/><Node name="b" size="50"/><Node name="c" size="100"/>
                             </Row>
                           </SafeArea>)");
    // The row is 100 + 10 + 50 + 10 + 100 = 270 wide and ends at the right edge, 540, so a starts
    // at 270. Its bottom is 960 - 100 = 860.
    EXPECT_EQ(root.find("a")->worldRect().min, Vec2(270, 860));
    root.find("b")->setActive(false);
    Screen::resize({540, 1260}, {.top = 30});
    frames();
    // Without b, one gap goes too: the row is 210 wide and starts at 330. The new screen is 1080
    // by 2520 units, two for each pixel, so the inset of 30 takes 60 from the top at 1260, and a's
    // bottom is 1260 - 60 - 100 = 1100.
    EXPECT_EQ(root.find("a")->worldRect().min, Vec2(330, 1100));
}

// Only an opaque, upright panel across the whole width hides the world behind it, below its inset.
TEST_F(UiTest, AWorldCoverHidesTheWorldOnlyWhereItIsSurelyOpaque) {
    const Rect whole = Screen::rect();
    // Each row after the first departs from it in one respect, so a failure points at the
    // condition that did not hold. A clip counts against the cover even when it fills the screen.
    const CoverCase cases[] = {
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
        Node& root = screen(wrapped(wrapper, "name='Hud' anchor='fill'",
                                    fmt::format("<Image name='Tray' anchor='bottom fill-x' pos='0 -100' "
                                                "size='0 500' {}><WorldCover inset='40'/></Image>",
                                                image)));
        const Rect tray = root.child(0).child(0).worldRect();
        const Rect shown = WorldCover::uncovered(whole);
        // The world stays visible from 40 below the tray's top upwards, so the two overlap by the
        // inset. Otherwise nothing is taken away.
        EXPECT_EQ(shown.min.y, hides ? tray.max.y - 40 : whole.min.y) << wrapper << " " << image;
        EXPECT_EQ(shown.max, whole.max);
        if (hides) {
            // Switching the cover off gives back the whole rectangle at once, with no frame
            // between.
            root.child(0).child(0).get<WorldCover>()->setEnabled(false);
            EXPECT_EQ(WorldCover::uncovered(whole).min.y, whole.min.y);
        }
        root.destroy();
        frames();
    }
}

// What lies under an opaque plate drawn later is left out or cut around the plate's middle, but only where
// the plate is surely opaque: upright, unfaded and within its clip.
TEST_F(UiTest, WhatAnOpaquePlateDrawnLaterCoversIsLeftOutOrCutAroundIt) {
    const CoverCase cases[] = {
        // Over the middle of the panel, and straddling its corner.
        {"Node", "pos='0 0'", true},
        {"Node", "pos='150 120'", true},
        {"Node", "pos='0 0' color='white/0.9'", false},
        {"Node", "pos='0 0' rotation='10'", false},
        {"Node", "pos='0 0' fill='Up' fillAmount='1'", false},
        {"CanvasGroup alpha='0.5'", "pos='0 0'", false},
        // A clip keeps to its own rectangle what the plate hides.
        {"Clip", "pos='60 0'", true},
    };
    for (const auto& [wrapper, plate, hides] : cases) {
        // The panel spans -200 to 200 by -150 to 150. At '0 0' the plate spans -140 to 60 by -110
        // to 50, well inside it; at '150 120' it reaches 210 by 170, past the corner. In the clip
        // it reaches 120, while the box ends at 90.
        Node& root = screen(
            "<Image name='Panel' size='400 300' sprite='ui_round' color='#2b2140/0.5'/>" +
            wrapped(wrapper, "name='Box' size='260 200' pos='-40 -30'",
                    fmt::format("<Image name='Plate' size='200 160' sprite='ui_btn_cream' {}/>", plate)) +
            "<Image name='Label' size='20' pos='0 0' sprite='white'/>");
        const std::string label = fmt::format("{} {}", wrapper, plate);
        Node& node = *root.find("Plate");
        const float inset = Sprite::named("ui_btn_cream")->opaqueInset;
        // With no inset the middle would equal the plate's rectangle, and the test could not tell
        // the two apart.
        ASSERT_GT(inset, 0);
        Rect middle{node.worldRect().min + Vec2(inset), node.worldRect().max - Vec2(inset)};
        if (wrapper == "Clip") middle = middle.intersection(root.find("Box")->worldRect());
        const UiFrame frame;
        if (hides) {
            // Only the plate counts: the panel is half transparent, and the small label adds no
            // entry.
            ASSERT_EQ(frame.opaque().size(), 1u) << label;
            EXPECT_EQ(frame.opaque()[0], middle) << label;
        } else {
            EXPECT_TRUE(frame.opaque().empty()) << label;
        }

        Painter painter;
        painter.begin(Screen::pixelSize());
        frame.paint(painter);
        // The panel's quads come first: none lies under the plate's middle, and together they cover the
        // panel, less what the plate hides of it where it hides anything.
        const Rect screenRect = Screen::rect();
        // Quad corners run from -1 to 1 across the view. Halving and adding 0.5 makes them
        // fractions of the screen, so 0 becomes 0.5, its centre, and they compare with world
        // rectangles.
        const auto inView = [&](const Painter::Data::Quad& quad) {
            const Rect bounds = boundsOf(quad);
            return Rect{screenRect.at(bounds.min * 0.5f + Vec2(0.5f)),
                        screenRect.at(bounds.max * 0.5f + Vec2(0.5f))};
        };
        const auto& quads = painter.data().quads;
        const Rect panel = root.find("Panel")->worldRect();
        // Painting again without the panel tells how many quads were its own. Its rectangle is
        // read before it is hidden, and `quads` still refers to the first painting.
        root.find("Panel")->setActive(false);
        Painter over;
        over.begin(Screen::pixelSize());
        paintUi(over);
        // Guards the subtraction below, which is unsigned and would wrap if the panel had added
        // nothing.
        ASSERT_GT(quads.size(), over.data().quads.size()) << label;
        const size_t panelQuads = quads.size() - over.data().quads.size();
        float kept = 0;
        for (size_t i = 0; i < panelQuads; ++i) {
            const Rect bounds = inView(quads[i]);
            // An intersection equal to the quad itself means that the quad lies wholly inside the
            // panel.
            EXPECT_EQ(bounds.intersection(panel), bounds) << label;
            if (hides) {
                EXPECT_NE(bounds.intersection(middle), bounds) << label;
            }
            kept += bounds.size().x * bounds.size().y;
        }
        // Pieces never overlap, and only what the plate hides is left out, most of it where it hides.
        const Rect under = panel.intersection(middle);
        const float whole = panel.size().x * panel.size().y, hidden = under.size().x * under.size().y;
        // The panel's area is 120000. If the plate hid 30000 of it, the pieces would have to add
        // up to at least 89999 and less than 93000, so up to a tenth of the hidden part may still
        // be drawn. The 1 allows for rounding.
        EXPECT_LE(kept, whole + 1) << label;
        EXPECT_GE(kept, whole - (hides ? hidden : 0) - 1) << label;
        if (hides) {
            EXPECT_LT(kept, whole - hidden * 0.9f) << label;
        }
        // The label drawn over the plate is kept whole.
        const Rect drawn = inView(quads.back()), labelRect = root.find("Label")->worldRect();
        EXPECT_NEAR(drawn.min.x, labelRect.min.x, 0.01f) << label;
        EXPECT_NEAR(drawn.max.y, labelRect.max.y, 0.01f) << label;
        root.destroy();
        frames();
    }
}

} // namespace
} // namespace qv
