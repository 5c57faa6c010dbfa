#pragma once

#include "base/vexnum.h"
#include "engine/scene/component.h"

namespace qv {

class Boulder_manager : public Component {
public:
    void Balance_Reload() {}
    void Rebirth_Reset() {}
    static int Rebirth_Stage_Value_Reached() { return 0; }
    Vexnum GetStageHealth(int) { return {}; }
    static int Stage_Value_Max() { return 0; }
    static inline Ref<Boulder_manager> instance;

    void Game_Start() {}
    void Contents_Lock_Reload() {}
};

} // namespace qv
