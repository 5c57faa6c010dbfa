#pragma once

#include "engine/scene/component.h"

namespace qv {

class GameRoot;

// The developer control: a small tab at the screen's edge that opens and hides the developer panel. A
// development build puts it on the main canvas once the boot is complete.
class DeveloperControl final : public Component {
public:
    static constexpr std::string_view Address = "UI/DeveloperControl";

    // Off in playtest, whose pictures show the game as players see it until a script asks for the tab.
    static inline bool ShownAtBoot = true;

    static void Install(GameRoot& root);
    // The installed control, or null.
    static DeveloperControl* Find();
    void SetShown(bool shown);

    void Toggle();
    FIELDS(Toggle)
};

} // namespace qv
