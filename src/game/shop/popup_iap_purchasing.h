#pragma once

#include "engine/scene/component.h"

namespace qv {

// Covers the game while the store works on a purchase. Not a screen of the UI system: it is made once at
// boot and only shown and hidden.
class PopupIapPurchasing final : public Component {
public:
    static constexpr std::string_view UIPath = "UI/Popup/PopupIapPurchasing";
    // A store that never answers must not leave the game covered. Counted while the game is on screen: the
    // time a player spends away with the store's sheet open is the store waiting for them, not stuck.
    static constexpr double SafetyTimeout = 30.0;

    static void Create(Node& parent);
    static void SetShown(bool show);
    static bool IsShown();

private:
    void onEnable() override;
    Step hideWhenStuck();

    static inline Ref<PopupIapPurchasing> instance_;
};

} // namespace qv
