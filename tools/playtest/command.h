#pragma once

#include "playtest/player.h"

namespace qv {

// The words after a command's name. Each getter throws Error for a word that is missing or unreadable.
class Arguments {
public:
    explicit Arguments(std::string_view text);

    size_t count() const { return words_.size(); }
    std::string_view word(size_t index) const;
    int integer(size_t index) const;
    double number(size_t index) const;
    // Not negative.
    double seconds(size_t index) const;
    // Everything, as written.
    std::string_view rest() const;

private:
    std::string_view text_;
    std::vector<std::string_view> words_;
};

// Define one at namespace scope to add it to the script language. The usage begins with the name, and has
// a word for each argument; "..." at its end allows any number more.
struct Command {
    using Action = void (*)(Player&, const Arguments&);

    Command(std::string_view usage, std::string_view effect, Action action);

    // One line of a script. Blank lines and lines that start with '#' do nothing.
    static void run(Player& player, std::string_view line);
    static std::string help();

    std::string_view usage, effect;
    Action action;
};

} // namespace qv
