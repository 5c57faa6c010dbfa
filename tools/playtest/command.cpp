/*
 * Keeps the table of script commands and turns a line of a script into a call of one of them. A
 * Command enters itself in the table when it is constructed, and run() looks it up by the first
 * word of the line. The table and the arguments hold pointers and views, not copies, so a Command
 * has to stay alive and in place, and a line has to outlive the action it starts.
 */
#include "playtest/command.h"

#include <map>

namespace qv {
namespace {

std::map<std::string_view, const Command*>& commands() {
    // Built on first use, because Commands in other files may be constructed before this file's
    // own globals.
    static std::map<std::string_view, const Command*> byName;
    return byName;
}

} // namespace

Arguments::Arguments(std::string_view text) : text_(trim(text)), words_(splitWords(text)) {}

std::string_view Arguments::word(size_t index) const {
    if (index >= words_.size()) fail("argument {} is missing", index + 1);
    return words_[index];
}

int Arguments::integer(size_t index) const {
    const auto value = parseInt(word(index));
    if (!value) fail("'{}' is not a whole number", word(index));
    return *value;
}

double Arguments::number(size_t index) const {
    const auto value = parseDouble(word(index));
    if (!value) fail("'{}' is not a number", word(index));
    return *value;
}

double Arguments::seconds(size_t index) const {
    const double value = number(index);
    if (value < 0 || value > 1e10) fail("'{}' is not a duration", word(index));
    return value;
}

std::string_view Arguments::rest() const {
    // Called only for its check: it fails when there are no words at all.
    word(0);
    return text_;
}

Command::Command(std::string_view usage, std::string_view effect, Action action)
    : usage(usage), effect(effect), action(action) {
    if (!commands().emplace(splitWords(usage).front(), this).second) fail("'{}' is defined twice", usage);
}

void Command::run(Player& player, std::string_view line) {
    line = trim(line);
    if (line.empty() || line.starts_with('#')) return;
    const std::string_view name = splitWords(line).front();
    const auto found = commands().find(name);
    if (found == commands().end()) fail("unknown command '{}'", name);
    const Command& command = *found->second;
    // The line is trimmed and so begins with the name. Cutting off the name's length leaves the
    // arguments.
    const Arguments arguments(line.substr(name.size()));
    // The usage counts the name as a word: "hold T S" has three, so three arguments are too many.
    // Too few are noticed later, by the getter that asks for the missing one.
    if (!command.usage.ends_with("...") && arguments.count() >= splitWords(command.usage).size())
        fail("usage: {}", command.usage);
    command.action(player, arguments);
}

std::string Command::help() {
    std::string text;
    for (const auto& [name, command] : commands())
        text += fmt::format("  {:<28}{}\n", command->usage, command->effect);
    return text;
}

} // namespace qv
