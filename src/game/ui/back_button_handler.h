#pragma once

#include "game/ui/ui_base.h"

namespace qv {

// Closes the popup that has the focus, or offers to quit when there is none.
class BackButtonHandler final : public Component {
public:
    static void QuitGame();

private:
    void onEnable() override;
    void OnBack();

    Ref<UIBase> _quitDialog;
};

} // namespace qv
