#pragma once

#include "engine/scene/component.h"
#include "engine/text/text_layout.h"

namespace qv {

// Keeps its node out of the parent's row, column or grid.
class IgnoreLayout final : public Component {};

// Places the active children of its node, which keep their own sizes, in lines.
class LayoutGroup : public Component {
public:
    // Between columns and between rows.
    Vec2 spacing{0};
    Insets padding;
    // Where the whole block sits, and each child within its line. Start is left, and top.
    Align align = Align::Center, valign = Align::Center;
    // Sizes the node to its content.
    bool fitWidth = false, fitHeight = false;
    FIELDS(spacing, padding, align, valign, fitWidth, fitHeight)

private:
    virtual size_t itemsPerLine() const = 0;
    // True when a short last line keeps to the columns above it.
    virtual bool keepsColumns() const { return false; }
    void onLayout() override;
};

class Row final : public LayoutGroup {
    size_t itemsPerLine() const override { return std::numeric_limits<int>::max(); }
};

class Column final : public LayoutGroup {
    size_t itemsPerLine() const override { return 1; }
};

class Grid final : public LayoutGroup {
public:
    int columns = 4;
    bool centerLastLine = false;
    FIELDS_WITH(LayoutGroup, columns, centerLastLine)

private:
    size_t itemsPerLine() const override { return static_cast<size_t>(std::max(columns, 1)); }
    bool keepsColumns() const override { return !centerLastLine; }
};

} // namespace qv
