#pragma once

#include "game/ui/ui_base.h"

namespace qv {

class GameSlider;

class PageMain final : public UIBase {
public:
    static constexpr std::string_view UIPath = "UI/Page/PageMain";

    Ref<Node> GameWin_obj, GameFail_obj, GameSkip_obj, SpeedBuff_obj;
    Ref<GameSlider> gameSlider;

    void ContentsLockReload() {}
};

} // namespace qv
