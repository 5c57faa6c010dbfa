#pragma once

#include "engine/scene/component.h"

namespace qv {

class Painter;

// With overrideSorting, its subtree is drawn and touched at sortingOrder among all canvases of the screen,
// outside any clip above it. Equal orders keep the order of the tree.
class Canvas : public Component {
public:
    bool overrideSorting = false;
    int sortingOrder = 0;
    FIELDS(overrideSorting, sortingOrder)

    void sortAt(int order) { overrideSorting = true, sortingOrder = order; }
};

// The top of a tree of UI: as large as the screen. UI outside one is neither drawn nor touched.
class ScreenCanvas final : public Canvas {
public:
    static const std::vector<ScreenCanvas*>& all();

private:
    void onEnable() override;
    void onDisable() override;
};

// Keeps its node clear of notches and system bars. The node's parent should fill the screen.
class SafeArea final : public Component {
public:
    // The pixels that something at the foot of the screen (a banner) takes; a negative answer counts as 0.
    static inline std::function<float()> BottomExtraPx;
    // Raise it when that answer changes.
    static Event<>& bottomExtraChanged();

    // Also keeps clear of BottomExtraPx.
    bool applyBannerOffset = false;
    FIELDS(applyBannerOffset)

private:
    void onEnable() override;
    void fit();
};

// Applies to its node and everything below.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    // Off: buttons still stop the touch, but ignore it.
    bool interactable = true;
    // Off: touches pass through.
    bool blocksTouch = true;
    FIELDS(alpha, interactable, blocksTouch)
};

// Cuts drawing and touch below it to its node's rectangle.
class Clip : public Component {};

// Something drawn in a node's rectangle.
class Graphic : public Component {
public:
    Color color;
    // On: touches stop here. A node with a PointerHandler always stops them.
    bool blocksTouch = false;
    FIELDS(color, blocksTouch)

    virtual void draw(Painter& painter, const Affine& transform, float opacity) = 0;
};

// One active node of the UI, with all that it inherits.
struct UiItem {
    Node* node = nullptr;
    Affine transform;
    std::optional<Rect> clip;
    float opacity = 1;
    int order = 0;
    bool interactable = true, touchable = true;
};

// Back to front.
std::vector<UiItem> flattenUi();

// The interface as this frame paints it.
class UiFrame {
public:
    UiFrame();

    // In the UI's units: where its items surely paint the screen opaque, hiding whatever lies under them.
    std::span<const Rect> opaque() const { return opaque_; }
    // Leaves out what lies under the opaque parts of the items drawn after it.
    void paint(Painter& painter) const;

private:
    std::vector<UiItem> items_;
    // Where the items that show begin: those behind a screen cover are not drawn.
    size_t firstShown_ = 0;
    std::vector<Rect> opaque_;
    // The place among the items that show of the one that paints each of opaque_.
    std::vector<size_t> opaqueAt_;
};

void paintUi(Painter& painter);

} // namespace qv
