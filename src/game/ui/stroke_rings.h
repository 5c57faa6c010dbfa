#pragma once

#include "engine/motion/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"

namespace qv {

// The outline of its node's rectangle, with rounded corners.
class RoundedRing : public Graphic {
public:
    enum class StrokeAlign { Inside, Center, Outside };

    float cornerRadius = 16, thickness = 4, softness = 1;
    // How far inside the rectangle's edge the outline runs. In a layout, `margin` is the node's own.
    float inset = 0;
    StrokeAlign align = StrokeAlign::Center;
    FIELDS_WITH(Graphic, cornerRadius, thickness, softness, inset, align)

    void draw(Painter& painter, const Affine& transform, float opacity) override;

private:
    // `along` goes clockwise, 0..1.
    virtual Color colorAt(float /*along*/, float /*perimeter*/) const { return color; }
};

ENUM_NAMES(RoundedRing::StrokeAlign, Inside, Center, Outside)

// Lights that run around its node's border. It is the node's graphic, and needs no Image.
class UIRingRunner final : public RoundedRing {
public:
    enum class DebugView { Off, BandOnly, PerimeterT };

    float baseAlpha = 0, revolutionsPerSecond = 0.6f;
    // A fraction of the perimeter, whose ends fade over edgeSoft units.
    float segmentLength = 0.28f, edgeSoft = 60;
    int runnerCount = 1;
    bool logDiagnostics = false;
    DebugView debugView = DebugView::Off;
    FIELDS_WITH(RoundedRing, baseAlpha, revolutionsPerSecond, segmentLength, edgeSoft, runnerCount,
                logDiagnostics, debugView)

    UIRingRunner() { color = {1, 0.95f, 0.6f, 1}; }

private:
    void onEnable() override;
    void onUpdate() override;
    Color colorAt(float along, float perimeter) const override;

    float phase_ = 0;
};

ENUM_NAMES(UIRingRunner::DebugView, Off, BandOnly, PerimeterT)

// Rings that grow out of its node and fade, on unscaled time.
class UIStrokeRipple final : public PointerHandler {
public:
    Color color{1, 1, 1, 0.85f};
    float cornerRadius = 18, strokeWidth = 2, softness = 1, spread = 36;
    float duration = 0.5f, waveInterval = 0.09f;
    int waveCount = 2;
    Curve growthCurve{{0, 0, 0, 3.2f}, {1, 1, 0, 0}};
    Curve fadeCurve{{0, 1, 0, 0}, {0.35f, 0.8f, -0.9f, -0.9f}, {1, 0, -1.4f, 0}};
    bool playOnPointerDown = true, restartOnPlay = true;
    FIELDS_WITH(PointerHandler, color, cornerRadius, strokeWidth, softness, spread, duration, waveCount,
                waveInterval, growthCurve, fadeCurve, playOnPointerDown, restartOnPlay)

    void Play();
    void StopAll();

    void onPointerDown(const PointerEvent&) override;

private:
    struct Ring {
        Ref<RoundedRing> graphic;
        Tween life;
    };

    void onDisable() override { StopAll(); }
    Ring& rentRing();
    void pose(RoundedRing& ring, float age) const;

    Ref<Node> container_;
    std::vector<Ring> pool_;
};

} // namespace qv
