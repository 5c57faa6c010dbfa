#pragma once

#include "engine/scene/component.h"

namespace qv {

class Pet_Ingame_manager : public Component {
public:
    static inline Ref<Pet_Ingame_manager> instance;

    void Pet_Reload() {}
};

} // namespace qv
