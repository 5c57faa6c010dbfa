/*
 * Gathers a node's active children into lines, then places those lines as one block inside the
 * padding. The order matters: measuring comes first, then any resizing of the node, and only then
 * the placing, which reads the resized rectangle.
 */
#include "engine/ui/layout.h"

namespace qv {
namespace {

struct Line {
    std::vector<Node*> items;
    Vec2 size{0};
};

float share(Align align) {
    return align == Align::Start ? 0 : align == Align::Center ? 0.5f : 1;
}

std::vector<Line> breakIntoLines(const Node& parent, size_t itemsPerLine, float gap) {
    std::vector<Line> lines;
    for (Node* child : parent.children()) {
        if (!child->activeSelf() || child->get<IgnoreLayout>()) continue;
        if (lines.empty() || lines.back().items.size() == itemsPerLine) lines.emplace_back();
        Line& line = lines.back();
        line.size.x += child->size().x + (line.items.empty() ? 0 : gap);
        line.size.y = std::max(line.size.y, child->size().y);
        line.items.push_back(child);
    }
    return lines;
}

void placeTopLeft(Node& child, Vec2 corner) {
    // The rectangle is relative to the child's own origin, so this is where that origin must land;
    // the position then moves by the difference.
    const Vec2 pivot = corner - Vec2(child.rect().min.x, child.rect().max.y);
    child.setPosition(child.position() + pivot - child.localTransform().origin);
}

} // namespace

REGISTER_COMPONENT(IgnoreLayout)
REGISTER_COMPONENT(Row)
REGISTER_COMPONENT(Column)
REGISTER_COMPONENT(Grid)

void LayoutGroup::onLayout() {
    const std::vector<Line> lines = breakIntoLines(node(), itemsPerLine(), spacing.x);
    // Starting one gap short cancels the gap added after the last line: two lines of 50 with
    // spacing 10 give -10 + 60 + 60 = 110.
    Vec2 block(0, lines.empty() ? 0 : -spacing.y);
    for (const Line& line : lines)
        block = {std::max(block.x, line.size.x), block.y + line.size.y + spacing.y};

    const Vec2 growth = block - padding.shrink(node().rect()).size();
    const Vec2 applied(fitWidth ? growth.x : 0, fitHeight ? growth.y : 0);
    if (length(applied) > 0.01f) node().setSizeDelta(node().sizeDelta() + applied);

    const Rect area = padding.shrink(node().rect());
    float top = area.max.y - (area.size().y - block.y) * share(valign);
    for (const Line& line : lines) {
        // With kept columns a short line starts at the left edge of the whole block; otherwise it
        // is aligned by its own width.
        float left = area.min.x + (area.size().x - (keepsColumns() ? block.x : line.size.x)) * share(align);
        for (Node* item : line.items) {
            placeTopLeft(*item, {left, top - (line.size.y - item->size().y) * share(valign)});
            left += item->size().x + spacing.x;
        }
        top -= line.size.y + spacing.y;
    }
}

} // namespace qv
