/*
 * The script's general commands: they act on the game through the player, check what it shows, and
 * print or save it. Each is a Command at namespace scope, which registers itself as it is
 * constructed. A check that does not hold calls fail() with a message. The checks differ in
 * timing: expect, expect-label and expect-quit wait for their condition, while expect-no and
 * expect-hidden judge the present moment, so a script must let time pass before it uses them on
 * something that is still closing.
 */
#include "engine/host/application.h"
#include "engine/text/text_data.h"
#include "engine/ui/text.h"
#include "playtest/command.h"

namespace qv {
namespace {

std::string oneLine(const Text& label) {
    // A literal label is taken as it stands, and any other goes through plainText() first.
    std::string text = label.literal ? label.value() : plainText(label.value());
    // Keeps a label on one row of the printed lists, where a tab parts its path from its text.
    std::ranges::replace(text, '\n', ' ');
    return text;
}

const Command waitCommand("wait S", "S seconds pass", [](Player& player, const Arguments& arguments) {
    player.wait(arguments.seconds(0));
});

const Command tap("tap T", "tap the node whose name or path ends in T",
                  [](Player& player, const Arguments& arguments) { player.tap(arguments.word(0)); });

const Command hold("hold T S", "keep T pressed for S seconds",
                   [](Player& player, const Arguments& arguments) {
                       // Both words are read before the press begins, so a bad duration fails with
                       // nothing touched.
                       player.hold(arguments.word(0), arguments.seconds(1));
                   });

const Command drag("drag T T", "drag from one node to another",
                   [](Player& player, const Arguments& arguments) {
                       player.drag(arguments.word(0), arguments.word(1));
                   });

const Command swipe("swipe X Y X Y [S]",
                    "drag between two points (design units from the centre), then stay S seconds",
                    [](Player& player, const Arguments& arguments) {
                        // Coordinates are read as plain numbers because those left of or below the
                        // centre, or above it, may be negative. The stay is the fifth argument, at
                        // index 4, and is 0 when left out: "swipe 0 -200 0 200" drags and lets go.
                        player.dragAt({arguments.number(0), arguments.number(1)},
                                      {arguments.number(2), arguments.number(3)},
                                      arguments.count() > 4 ? arguments.seconds(4) : 0);
                    });

const Command back("back", "press the back key", [](Player& player, const Arguments&) { player.back(); });

const Command lobby("lobby", "close every popup, such as the daily check that greets a launch",
                    [](Player& player, const Arguments&) { player.lobby(); });

const Command away("away S", "go to the background for S seconds",
                   [](Player& player, const Arguments& arguments) { player.away(arguments.seconds(0)); });

const Command shiftClock("shift-clock S", "set the device's clock S seconds on, or back",
                         [](Player& player, const Arguments& arguments) {
                             // Read with number() because seconds() refuses negative values: -3600
                             // sets the clock back an hour.
                             player.clock().shiftWallClock(arguments.number(0));
                         });

const Command expect("expect TEXT...", "a visible label contains TEXT within 10 seconds",
                     [](Player& player, const Arguments& arguments) { player.expect(arguments.rest()); });

const Command
    expectLabel("expect-label T WORD", "the visible label T contains WORD within 10 seconds",
                [](Player& player, const Arguments& arguments) {
                    // Looks T up afresh on each try, since the node may appear or be replaced
                    // while time passes. A node without a Text counts as not showing the word yet,
                    // so the wait goes on.
                    const auto shows = [&] {
                        const Node* node = player.findVisible(arguments.word(0));
                        const Text* label = node ? node->get<Text>() : nullptr;
                        return label && oneLine(*label).find(arguments.word(1)) != std::string::npos;
                    };
                    if (!player.waitUntil(shows))
                        fail("no visible label {} contains '{}'", arguments.word(0), arguments.word(1));
                });

const Command expectNo("expect-no TEXT...", "no visible label contains TEXT now",
                       [](Player& player, const Arguments& arguments) {
                           // The text is everything after the command's name, inner spaces
                           // included, so a whole phrase can be looked for.
                           if (player.shows(arguments.rest()))
                               fail("a visible label contains '{}'", arguments.rest());
                       });

const Command expectHidden("expect-hidden T", "no visible node is named T now",
                           [](Player& player, const Arguments& arguments) {
                               if (const Node* node = player.findVisible(arguments.word(0)))
                                   fail("{} is visible", node->path());
                           });

const Command expectQuit("expect-quit", "the game quits within 10 seconds",
                         [](Player& player, const Arguments&) {
                             if (!player.waitUntil(Application::quitRequested))
                                 fail("the game is still running");
                         });

const Command inLanguage("in-lang L COMMAND...", "run COMMAND only when the device's language is L",
                         [](Player& player, const Arguments& arguments) {
                             const std::string_view line = arguments.rest();
                             // Both views point into the same line, so the distance between their
                             // starts is where COMMAND begins. In "ko tap Start" the second word
                             // starts at 3, which leaves "tap Start" with its spacing as written.
                             // Without a COMMAND, word(1) fails whatever the language is.
                             const auto command = line.substr(arguments.word(1).data() - line.data());
                             // L may be just the front of the language: "en" also matches "en-US".
                             // For another language the line does nothing and is no error. The
                             // command goes through run() like a line of its own, so it has its
                             // own usage check.
                             if (player.options().device.language.starts_with(arguments.word(0)))
                                 Command::run(player, command);
                         });

const Command labels("labels", "print the path and text of each visible label",
                     [](Player& player, const Arguments&) {
                         for (const Text* label : player.labels())
                             fmt::print("{}\t{}\n", label->node().path(), oneLine(*label));
                     });

const Command buttons("buttons", "print the path of each reachable button",
                      [](Player& player, const Arguments&) {
                          for (const Node* button : player.buttons()) fmt::print("{}\n", button->path());
                      });

// The smallest that look.md lets a text be that a player must read, in design units of its em.
constexpr float smallestText = 28;

// The em of its smallest glyph, in design units as the screen shows it.
std::optional<float> smallestGlyph(Text& label) {
    // Without a layout or glyphs there is nothing to measure, and the caller leaves out the size
    // test.
    const TextLayout::Data* data = label.layout().data();
    if (!data || data->glyphs.empty()) return std::nullopt;
    float smallest = data->glyphs.front().size;
    for (const PlacedGlyph& glyph : data->glyphs) smallest = std::min(smallest, glyph.size);
    // The layout's sizes are in the label's own units, and the scale of its node and those above
    // it turns them into what is seen: a glyph of 40 under a scale of 0.5 counts as 20.
    return smallest * label.node().worldScale().y;
}

const Command checkText(
    "check-text", "every visible label fits its box, has its glyphs and is at least 28 design units tall",
    [](Player& player, const Arguments&) {
        // Faults are gathered over all labels before failing, so that one run lists every faulty
        // label. Each gets one fault at most, the first that applies, and size is tested only when
        // there is no other. With the tolerance the limit is 27.95: 27.96 passes and 27.9 is
        // reported.
        std::string faults;
        for (Text* label : player.labels()) {
            const std::optional<float> em = smallestGlyph(*label);
            std::string fault = label->layout().overflows()             ? "overflows"
                                : label->layout().missesGlyphs()        ? "misses a glyph"
                                : label->value().starts_with("empty!!") ? "has no translation"
                                                                        : "";
            // A hair under, for the rounding of a scale that lays out at exactly 28.
            if (fault.empty() && em && *em < smallestText - 0.05f)
                fault = fmt::format("is {:.1f} units tall, under {}", *em, smallestText);
            if (!fault.empty())
                faults += fmt::format("\n  {} {}: {}", label->node().path(), fault, oneLine(*label));
        }
        if (!faults.empty()) fail("faulty text:{}", faults);
    });

const Command resize("resize W H", "give the screen another size in pixels",
                     [](Player& player, const Arguments& arguments) {
                         Screen::resize(Vec2(arguments.integer(0), arguments.integer(1)));
                         // Runs a frame at the new size before the next command looks at the
                         // screen.
                         player.frame();
                     });

// The whole rest of the line is the file's name, so a path may contain spaces.
const Command shot("shot FILE...", "write a PNG", [](Player& player, const Arguments& arguments) {
    player.shot(std::string(arguments.rest()));
});

} // namespace
} // namespace qv
