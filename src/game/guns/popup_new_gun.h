#pragma once

#include "game/merge/reveal_popup.h"

namespace qv {

class PopupNewGun final : public RevealPopup {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupNewGun";

    using RevealPopup::Show;
    // Both mark the gun collected. Show presents it only the first time.
    static void Show(int num);
    static void ForceShow(int num);
    void Reload(int gunNum);
};

} // namespace qv
