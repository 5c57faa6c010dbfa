#pragma once

#include "engine/scene/component.h"

namespace qv {

class Unit : public Component {
public:
    void Eliminate(Vec2 /*hitSource*/) {}
};

} // namespace qv
