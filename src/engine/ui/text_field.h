#pragma once

#include "engine/ui/pointer.h"

namespace qv {

class Text;
class TextField;

// The device's keyboard, which one field at a time holds. The host shows it while a field has the focus and
// passes on what is typed, in UTF-8.
namespace TextInput {

enum class Key { Backspace, Enter };

TextField* focused();
void blur();

// For hosts.
bool wanted();
// The focused field's box in design units, where an input method may show its candidates.
Rect area();
void commit(std::string_view typed);
// The input method's text under composition, not yet typed; empty when it ends.
void compose(std::string_view composing);
void key(Key key);
// A press elsewhere than on the focused field takes the focus away.
void pressedOn(const Node* node);

} // namespace TextInput

// A line of text that the player types. The value is always well-formed UTF-8 without control characters,
// and it is drawn as written, never as markup.
class TextField final : public PointerHandler {
public:
    // Enter was pressed.
    Event<> submitted;

    const std::string& value() const { return value_; }
    void setValue(std::string_view value);
    bool focused() const { return TextInput::focused() == this; }
    void focus();

    void onClick(const PointerEvent&) override { focus(); }

private:
    friend void TextInput::commit(std::string_view);
    friend void TextInput::compose(std::string_view);
    friend void TextInput::key(TextInput::Key);
    friend void TextInput::blur();

    void onEnable() override { refresh(); }
    void onDisable() override;
    void onLateUpdate() override;
    void insert(std::string_view typed);
    void removeLast();
    void refresh();

    Ref<Text> text, placeholder;
    // Blinks after the text while the field has the focus.
    Ref<Node> caret;
    // In UTF-16 units, as phones count them; 0 for no limit.
    int maxLength = 64;
    FIELDS_WITH(PointerHandler, text, placeholder, caret, maxLength, submitted)

    std::string value_, composing_;
    double focusedAt_ = 0;
};

} // namespace qv
