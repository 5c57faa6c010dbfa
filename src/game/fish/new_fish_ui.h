#pragma once

#include "engine/scene/component.h"

namespace qv {

// Presents a drawn fish over the tank for a moment.
class New_Fish_UI final : public Component {
public:
    void Reload(int grade);
    void Hide() { node().setActive(false); }

private:
    float autoHideSeconds = 1.4f;
    FIELDS(autoHideSeconds, Hide)
};

} // namespace qv
