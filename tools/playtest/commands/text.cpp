/*
 * Adds script commands that stand in for the device's keyboard. Each first checks that a field has
 * the focus, sends its input through TextInput, then plays 0.1 s, which is 6 frames, so that the
 * game can react before the next line of the script.
 */
#include "base/log.h"
#include "engine/ui/text_field.h"
#include "playtest/command.h"

namespace qv {
namespace {

void needFocus() {
    if (!TextInput::wanted()) fail("no text field has the focus: tap one first");
}

const Command commands[] = {
    {"type TEXT...", "type into the focused text field, as the keyboard would",
     [](Player& player, const Arguments& args) {
         needFocus();
         TextInput::commit(args.rest());
         player.wait(0.1);
     }},
    {"compose [TEXT...]", "show TEXT as the keyboard's unfinished composition; none ends it",
     [](Player& player, const Arguments& args) {
         needFocus();
         // With no words the empty text ends the composition.
         TextInput::compose(args.count() > 0 ? args.rest() : std::string_view());
         player.wait(0.1);
     }},
    {"erase", "empty the focused text field, as holding backspace would",
     [](Player& player, const Arguments&) {
         needFocus();
         // Ends a composition before the keys are sent; the loop then asks for the value again
         // after each backspace until nothing is left.
         TextInput::compose({});
         while (!TextInput::focused()->value().empty()) TextInput::key(TextInput::Key::Backspace);
         player.wait(0.1);
     }},
    {"key backspace|enter", "press a key of the keyboard",
     [](Player& player, const Arguments& args) {
         needFocus();
         const std::string_view name = args.word(0);
         // Checked first because the next line takes whatever is not "enter" as backspace.
         if (name != "backspace" && name != "enter") fail("'{}' is not backspace or enter", name);
         TextInput::key(name == "enter" ? TextInput::Key::Enter : TextInput::Key::Backspace);
         player.wait(0.1);
     }},
};

} // namespace
} // namespace qv
