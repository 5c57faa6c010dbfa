#pragma once

#include "engine/scene/component.h"

namespace qv {

class Text;

// The name of a grade, in its colour.
class GradeBadge final : public Component {
public:
    void Set(int grade);

private:
    // The first one below it, unless the layout says.
    Ref<Text> label;
    FIELDS(label)
};

} // namespace qv
