#pragma once

#include "base/event.h"
#include "engine/motion/step.h"

namespace qv {

enum class SceneType { Game };

class SceneSystem {
public:
    // A type without an address changes nothing.
    Step ChangeScene(SceneType type);
    void UnloadScene(Callback callback);

private:
    bool holdsScene_ = false;
};

} // namespace qv
