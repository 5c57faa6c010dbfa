#pragma once

#include "engine/ui/canvas.h"

namespace qv {

class Image;

// Whether `image`, drawn under `transform` at `opacity`, surely paints every pixel of its rectangle that its
// sprite holds opaque: it is enabled, opaque, unfilled, neither additive nor kept to its aspect, and upright.
bool paintsOpaque(const Image& image, float opacity, const Affine& transform);

// Where the item's Image surely paints the screen opaque: the middle of a sliced sprite that is opaque there,
// drawn upright, unfaded and whole, within its clip.
std::optional<Rect> opaqueMiddle(const UiItem& item);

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

// Declares that its node's Image paints the node's rectangle opaque, but for `inset` at its top, so that
// where it spans the screen's width from the bottom, the world behind it need not be drawn. That holds only
// while the Image is opaque, fills the rectangle upright, and lies in no group that fades or clips it.
class WorldCover final : public Component {
public:
    float inset = 0;

    // What of `screen`, in the UI's units, the live covers leave showing.
    static Rect uncovered(const Rect& screen);

private:
    void onEnable() override { live().push_back(this); }
    void onDisable() override { std::erase(live(), this); }
    static std::vector<WorldCover*>& live();
    std::optional<Rect> opaqueRect() const;

    FIELDS(inset)
};

} // namespace qv
