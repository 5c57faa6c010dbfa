#pragma once

#include "game/merge/reveal_popup.h"

namespace qv {

class PopupNewPet final : public RevealPopup {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupNewPet";

    using RevealPopup::Show;
    // Marks the grade collected, and presents it only the first time.
    static void Show(int num);
    void Reload(int petNum);
};

} // namespace qv
