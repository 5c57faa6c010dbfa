#pragma once

#include "engine/scene/component.h"

namespace qv {

class Boulder_manager : public Component {
public:
    static inline Ref<Boulder_manager> instance;

    void Game_Start() {}
    void Contents_Lock_Reload() {}
};

} // namespace qv
