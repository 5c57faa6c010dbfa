#include "engine/host/application.h"
#include "engine/ui/canvas.h"

namespace qv {
namespace {

// Covers the screen with a panel that is laid out for a reference screen of its own.
class DebugConsoleScaler : public Component {
    void onEnable() override {
        lastSize_ = Vec2(0);
        Apply();
    }
    void onUpdate() override { Apply(); }

    void Apply() {
        const Vec2 size = Screen::size();
        if (size == lastSize_ || !node().findInParents<ScreenCanvas>()) return;
        lastSize_ = size;
        if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return;

        const float scale = std::min(size.x / referenceResolution.x, size.y / referenceResolution.y);
        node().setAnchors(Vec2(0), Vec2(0));
        node().setPivot(Vec2(0));
        node().setPosition(Vec2(0));
        node().setSizeDelta(size / scale);
        node().setScale(scale);
    }

    Vec2 referenceResolution{750, 1334};
    FIELDS(referenceResolution)

    Vec2 lastSize_{0};
};

} // namespace

REGISTER_COMPONENT(DebugConsoleScaler)

} // namespace qv
