#pragma once

#include "engine/ui/canvas.h"

namespace qv {

// Declares that its node paints the whole screen opaque, so the UI behind it need not be drawn.
class ScreenCover final : public Component {
public:
    // The items from the frontmost cover on; all of them when there is none.
    static std::span<const UiItem> uncovered(std::span<const UiItem> backToFront);

private:
    void onEnable() override { ++liveCount_; }
    void onDisable() override { --liveCount_; }

    static inline int liveCount_ = 0;
};

} // namespace qv
