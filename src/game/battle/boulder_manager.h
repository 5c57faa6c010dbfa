#pragma once

#include "base/vexnum.h"
#include "engine/scene/component.h"

namespace qv {

class Boulder_manager : public Component {
public:
    Vexnum GetStageHealth(int) { return {}; }
    static int Stage_Value_Max() { return 0; }
    static inline Ref<Boulder_manager> instance;

    void Game_Start() {}
    void Contents_Lock_Reload() {}
};

} // namespace qv
