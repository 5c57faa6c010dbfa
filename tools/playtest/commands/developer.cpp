/*
 * Registers the command that finds the developer control and shows it, failing if there is none to
 * find.
 */
#include "game/dev/developer_control.h"
#include "playtest/command.h"

namespace qv {
namespace {

const Command commands[] = {
    {"developer", "shows the developer control (DevTab), which opens the developer panel",
     [](Player&, const Arguments&) {
         DeveloperControl* control = DeveloperControl::Find();
         if (!control) fail("the game has not booted");
         control->SetShown(true);
     }},
};

} // namespace
} // namespace qv
