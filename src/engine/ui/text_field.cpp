/*
 * Routes typed text, composition and keys to the one field that holds the focus, and does nothing
 * when there is none. Committed text joins the field's value, while text being composed is only
 * shown after it. Edits end in refresh, which brings the label, placeholder and caret into line
 * with that state.
 */
#include "engine/ui/text_field.h"

#include "base/utf8.h"
#include "engine/scene/time.h"
#include "engine/ui/text.h"

namespace qv {

REGISTER_COMPONENT(TextField)

namespace {

Ref<TextField> holder;

// Typed text keeps its characters but loses what would break the line or the markup-free drawing.
std::string typeable(std::string_view typed) {
    return displayableName(typed);
}

} // namespace

TextField* TextInput::focused() {
    TextField* field = holder;
    // A holder that is no longer live counts as no focus.
    return field && field->live() ? field : nullptr;
}

void TextInput::blur() {
    TextField* field = focused();
    // Cleared before the refresh, which asks for the focus to decide on the caret and placeholder.
    holder = nullptr;
    if (field) field->refresh();
}

bool TextInput::wanted() {
    return focused() != nullptr;
}

Rect TextInput::area() {
    const TextField* field = focused();
    return field ? field->node().worldRect() : Rect{};
}

void TextInput::commit(std::string_view typed) {
    if (TextField* field = focused()) {
        // The committed text takes the place of the composition, which would otherwise still be
        // shown after it.
        field->composing_.clear();
        field->insert(typed);
    }
}

void TextInput::compose(std::string_view composing) {
    if (TextField* field = focused()) {
        field->composing_ = typeable(composing);
        field->refresh();
    }
}

void TextInput::key(Key key) {
    TextField* field = focused();
    if (!field) return;
    if (key == Key::Enter) {
        // The focus is dropped before listeners run, so one that focuses a field again is not
        // undone.
        blur();
        return field->submitted.raise();
    }
    // While the input method composes, its own editing keys are its business.
    if (field->composing_.empty()) field->removeLast();
}

void TextInput::pressedOn(const Node* node) {
    const TextField* field = focused();
    if (!field) return;
    // A press on the field or on anything below it keeps the focus; any other press, or one on
    // nothing, drops it.
    for (const Node* at = node; at; at = at->parent())
        if (at == &field->node()) return;
    blur();
}

void TextField::setValue(std::string_view value) {
    value_.clear();
    composing_.clear();
    // Going through insert applies the same filter and length limit as typing.
    insert(value);
}

void TextField::focus() {
    if (focused()) return;
    // The former holder must be refreshed while it can still be found, before this field takes its
    // place.
    TextInput::blur();
    holder = this;
    focusedAt_ = Time::unscaledTime();
    refresh();
}

void TextField::onDisable() {
    if (focused()) TextInput::blur();
    composing_.clear();
    PointerHandler::onDisable();
}

void TextField::insert(std::string_view typed) {
    const std::string clean = typeable(typed);
    std::string_view rest = clean;
    size_t units = utf16Length(value_);
    while (!rest.empty()) {
        std::string_view next = rest;
        const char32_t code = takeCode(next);
        const size_t width = code >= 0x10000 ? 2 : 1;
        // The limit counts UTF-16 units, and 0 or less means none. With a limit of 5 and 4 units
        // used, a character of 2 units ends the loop, and whatever follows it is dropped too.
        if (maxLength > 0 && units + width > static_cast<size_t>(maxLength)) break;
        units += width;
        // takeCode has moved next past one character, so the difference in sizes is that
        // character's length in bytes.
        value_.append(rest.substr(0, rest.size() - next.size()));
        rest = next;
    }
    refresh();
}

// Backspace takes a whole code point.
void TextField::removeLast() {
    if (value_.empty()) return;
    // Steps back over UTF-8 continuation bytes to the lead byte: for "é", c3 a9, it goes from a9
    // to c3 and erases both.
    size_t start = value_.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(value_[start]) & 0xc0) == 0x80) --start;
    value_.erase(start);
    refresh();
}

void TextField::refresh() {
    const std::string shown = value_ + composing_;
    if (text) {
        text->literal = true;
        text->setText(shown);
    }
    setActive(placeholder, shown.empty() && !focused());
    setActive(caret, focused());
}

void TextField::onLateUpdate() {
    Node* mark = caret;
    if (!mark || !focused()) return;
    // Solid for half a second after each change of focus, then blinking.
    const double since = Time::unscaledTime() - focusedAt_;
    mark->setActive(true);
    // Blinks through alpha, leaving the node active: visible for the first 0.6 of each second,
    // clear for the rest.
    if (Graphic* look = mark->get<Graphic>()) look->color.a = std::fmod(since, 1.0) < 0.6 ? 1.f : 0.f;
    if (text) {
        const Rect box = text->node().rect();
        const TextLayout& layout = text->layout();
        // Where the next letter will appear: at the left of the text when its last letters read right to
        // left.
        const float x = value_.empty() && composing_.empty()
                            ? box.min.x + 6
                            : box.center().x + layout.endX() + (layout.endsRightToLeft() ? -6 : 6);
        // Goes through world space, so the caret need not share a parent with the text.
        mark->setWorldPosition(text->node().toWorld({x, box.center().y}));
    }
}

} // namespace qv
