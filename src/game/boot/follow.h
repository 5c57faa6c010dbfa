#pragma once

#include "engine/scene/component.h"

namespace qv {

// Keeps its node on a target. It carries the camera, which eco mode switches off.
class Follow : public Component {
public:
    static inline Ref<Follow> instance;

    Ref<Node> Target_trans;
    Ref<Node> Camera_obj;
    FIELDS(Target_trans, Camera_obj)

private:
    void onCreate() override { instance = this; }
    void onUpdate() override;
};

} // namespace qv
