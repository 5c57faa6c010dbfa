#pragma once

#include "engine/scene/component.h"
#include "game/sound/sfx_type.h"

namespace qv {

// Gives the button on its node a click sound.
class SFX_BtnScript final : public Component {
private:
    void onStart() override;

    SfxType _sfx = SfxType::Button;
    FIELDS(_sfx)
};

} // namespace qv
