#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "support/engine_test.h"

namespace qv {
namespace {

class TextFieldTest : public EngineTest {
protected:
    TextFieldTest() {
        Screen::resize(Screen::referenceSize);
        Node& root = build(R"(<ScreenCanvas name='Screen'>
            <TextField name='Field' size='600 100' pos='0 200' text='Value' placeholder='Hint' caret='Caret' maxLength='8'>
              <Text name='Value' anchor='fill'/>
              <Text name='Hint' anchor='fill' text='Type here'/>
              <Image name='Caret' size='4 60'/>
            </TextField>
            <Button name='Elsewhere' size='200 100' pos='0 -400'/>
          </ScreenCanvas>)");
        frames();
        field = root.find("Field")->get<TextField>();
        shown = root.find("Field/Value")->get<Text>();
        hint = root.find("Field/Hint");
    }

    void tap(Vec2 point) {
        Pointer::press(point);
        Pointer::release(point);
        frames();
    }

    TextField* field = nullptr;
    Text* shown = nullptr;
    Node* hint = nullptr;
};

TEST_F(TextFieldTest, TakesWhatIsTypedWhileItHasTheFocus) {
    TextInput::commit("ignored");
    EXPECT_EQ(field->value(), "");
    EXPECT_TRUE(hint->activeSelf());

    tap({0, 200});
    ASSERT_TRUE(TextInput::wanted());
    EXPECT_FALSE(hint->activeSelf());
    TextInput::commit("고양");
    TextInput::compose("이");
    EXPECT_EQ(field->value(), "고양");
    EXPECT_EQ(shown->value(), "고양이");
    TextInput::commit("이");
    TextInput::commit("ねこ");
    EXPECT_EQ(field->value(), "고양이ねこ");

    // Backspace takes a whole character, and leaves a composition to its input method.
    TextInput::key(TextInput::Key::Backspace);
    EXPECT_EQ(field->value(), "고양이ね");
    TextInput::compose("x");
    TextInput::key(TextInput::Key::Backspace);
    EXPECT_EQ(field->value(), "고양이ね");
    TextInput::compose("");

    tap({0, -400});
    EXPECT_FALSE(TextInput::wanted());
    TextInput::commit("after");
    EXPECT_EQ(field->value(), "고양이ね");
}

TEST_F(TextFieldTest, CountsUtf16UnitsAndDrawsWhatIsTypedAsWritten) {
    tap({0, 200});
    // Markup stays text, a line break goes, and broken bytes become U+FFFD.
    TextInput::commit("<b>\n\xff");
    EXPECT_EQ(field->value(), "<b>\xEF\xBF\xBD");
    EXPECT_TRUE(shown->literal);
    // Four units are left: one emoji takes two, and the next would not fit.
    TextInput::commit("\U0001F431a\U0001F431");
    EXPECT_EQ(field->value(), "<b>\xEF\xBF\xBD\U0001F431a");

    int submitted = 0;
    const Subscription onEnter = field->submitted.subscribe([&] { ++submitted; });
    TextInput::key(TextInput::Key::Enter);
    EXPECT_EQ(submitted, 1);
    EXPECT_FALSE(TextInput::wanted());
}

// The caret stands where the next letter will appear: after the text's last letter, on the side to which that
// letter reads, whichever way the line as a whole runs.
TEST_F(TextFieldTest, PutsTheCaretAfterTheLastLetterInItsDirection) {
    const struct {
        std::string typed;
        int side; // -1 at the left of the text, 0 inside it, 1 at its right
    } cases[] = {{"abc", 1},
                 {"\u05e9\u05dc\u05d5\u05dd", -1},
                 {"ab \u05e9\u05dc", 0},
                 {"\u05e9\u05dc ab", 0},
                 {"\u05e9\u05dc 42", 0},
                 {"ab \u05e9\u05dc ab", 1}};
    tap({0, 200});
    Node* caret = field->node().find("Caret");
    for (const auto& [typed, side] : cases) {
        SCOPED_TRACE(typed);
        field->setValue(typed);
        frames();
        const float half = shown->layout().size().x / 2;
        const float x = caret->worldPosition().x - shown->node().worldRect().center().x;
        const int seen = x < -half ? -1 : x > half ? 1 : 0;
        EXPECT_EQ(seen, side) << x << " against a half width of " << half;
    }
}

TEST_F(TextFieldTest, LosesTheFocusWhenItIsHidden) {
    tap({0, 200});
    field->node().setActive(false);
    EXPECT_FALSE(TextInput::wanted());
}

} // namespace
} // namespace qv
