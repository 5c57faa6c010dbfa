/*
 * Flattens the node trees of the enabled screen canvases into one list in drawing order, then
 * paints it. flatten hands each item down by value, so children inherit transform, opacity, clip
 * and touch flags, while siblings do not affect each other. UiFrame takes that list once, works
 * out what is covered, and paints from it; it holds pointers to nodes, which must outlive the
 * frame. ScreenCanvas and SafeArea keep their own nodes fitted to the screen.
 */
#include "engine/ui/canvas.h"

#include "engine/host/application.h"
#include "engine/render/painter.h"
#include "engine/ui/button.h"
#include "engine/ui/screen_cover.h"

#include <typeinfo>
#include <unordered_map>

namespace qv {
namespace {

// In the order in which they were enabled, which also settles which of two equal sorting orders is
// drawn first.
std::vector<ScreenCanvas*> screenCanvases;

// What a component is to the interface's frame.
enum class Role : std::uint8_t { Other, Canvas, Group, Button, Clip, Graphic };

// The frame asks it of every component of every node it shows, so each type is asked once, by casts, and
// then found by its type.
Role roleOf(const Component& component) {
    static std::unordered_map<const std::type_info*, Role> known;
    const auto [entry, added] = known.try_emplace(&typeid(component), Role::Other);
    if (added) {
        // The first cast that succeeds decides the role. Derived types get entries of their own,
        // with their base's role.
        if (dynamic_cast<const Canvas*>(&component))
            entry->second = Role::Canvas;
        else if (dynamic_cast<const CanvasGroup*>(&component))
            entry->second = Role::Group;
        else if (dynamic_cast<const Button*>(&component))
            entry->second = Role::Button;
        else if (dynamic_cast<const Clip*>(&component))
            entry->second = Role::Clip;
        else if (dynamic_cast<const Graphic*>(&component))
            entry->second = Role::Graphic;
    }
    return entry->second;
}

void applyComponent(const Component& component, UiItem& item) {
    switch (roleOf(component)) {
    case Role::Canvas:
        // The order replaces the inherited one instead of adding to it. Dropping the clip lets
        // such a canvas reach beyond an enclosing Clip.
        if (const auto& canvas = static_cast<const Canvas&>(component); canvas.overrideSorting) {
            item.order = canvas.sortingOrder;
            item.clip.reset();
        }
        break;
    case Role::Group: {
        const auto& group = static_cast<const CanvasGroup&>(component);
        // Groups multiply, so 0.5 inside 0.5 gives 0.25. The flags below only ever turn off: a
        // child cannot undo what a group above it forbids.
        item.opacity *= clamp01(group.alpha);
        item.interactable &= group.interactable;
        item.touchable &= group.blocksTouch;
        break;
    }
    case Role::Button: {
        const Vec2 squash = static_cast<const Button&>(component).squash(),
                   center = item.node->rect().center();
        // Scales about the centre, which stays put: for a centre of (100, 50) and a squash of
        // (0.951, 0.909) the shift is (4.9, 4.55). Children inherit it, so a label shrinks with
        // its button.
        item.transform = item.transform * Affine::from(center - center * squash, 0, squash);
        break;
    }
    case Role::Clip: {
        const Rect own = item.node->worldRect();
        item.clip = item.clip ? item.clip->intersection(own) : own;
        break;
    }
    case Role::Other:
    case Role::Graphic: break;
    }
}

void flatten(Node& node, UiItem item, std::vector<UiItem>& items) {
    item.node = &node;
    // Must come before the components, as a button's squash is in the node's own coordinates.
    item.transform = item.transform * node.localTransform();
    for (const auto& component : node.components())
        if (component->enabled()) applyComponent(*component, item);
    // A parent goes in before its children and is therefore drawn beneath them.
    items.push_back(item);
    for (int i = 0; i < node.childCount(); ++i)
        if (node.child(i).activeSelf()) flatten(node.child(i), item, items);
}

} // namespace

REGISTER_COMPONENT(Canvas)
REGISTER_COMPONENT(ScreenCanvas)
REGISTER_COMPONENT(SafeArea)
REGISTER_COMPONENT(CanvasGroup)
REGISTER_COMPONENT(Clip)

const std::vector<ScreenCanvas*>& ScreenCanvas::all() {
    return screenCanvases;
}

void ScreenCanvas::onEnable() {
    screenCanvases.push_back(this);
    const auto fit = [this] { node().setSizeDelta(Screen::size()); };
    whileEnabled(Screen::resized().subscribe(fit));
    fit();
}

void ScreenCanvas::onDisable() {
    std::erase(screenCanvases, this);
}

Event<>& SafeArea::bottomExtraChanged() {
    // Created on first use, so subscribers need not care about the order in which files are
    // initialised.
    static Event<> changed;
    return changed;
}

void SafeArea::onEnable() {
    whileEnabled(Screen::resized().subscribe([this] { fit(); }));
    whileEnabled(bottomExtraChanged().subscribe([this] { fit(); }));
    fit();
}

void SafeArea::fit() {
    Insets insets = Screen::safeInsets();
    if (applyBannerOffset && BottomExtraPx)
        insets.bottom += std::max(BottomExtraPx(), 0.f) * Screen::size().y / Screen::pixelSize().y;
    node().stretch(insets);
}

std::vector<UiItem> flattenUi() {
    std::vector<UiItem> items;
    for (ScreenCanvas* canvas : screenCanvases) {
        UiItem top;
        // The parent's transform, since flatten multiplies in the canvas node's own.
        top.transform = canvas->node().parent()->worldTransform();
        top.order = canvas->sortingOrder;
        flatten(canvas->node(), top, items);
    }
    // Must be stable: items of equal order keep their tree order, with children over parents.
    std::ranges::stable_sort(items, {}, &UiItem::order);
    return items;
}

UiFrame::UiFrame() : items_(flattenUi()) {
    const std::span<const UiItem> shown = ScreenCover::uncovered(items_);
    // Kept as an index, not a span, so that it stays valid when the frame is copied.
    firstShown_ = static_cast<size_t>(shown.data() - items_.data());
    // The indices in opaqueAt_ count from the first shown item, as paint() does, and ascend.
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].opacity <= 0) continue;
        if (const std::optional<Rect> middle = opaqueMiddle(shown[i]); middle && !middle->empty()) {
            opaque_.push_back(*middle);
            opaqueAt_.push_back(i);
        }
    }
}

void UiFrame::paint(Painter& painter) const {
    painter.setView(Screen::rect());
    const std::span<const UiItem> shown = std::span(items_).subspan(firstShown_);
    // Each of opaque_ hides what lies under it until its own item is drawn, such as a button's plate over its
    // shadow.
    painter.setHidden(opaque_);
    // How many opaque rectangles have been reached. With opaqueAt_ at 2 and 5, it turns 1 at item
    // 2 and 2 at item 5, just before each is drawn, so that an item is not hidden by its own
    // rectangle.
    size_t over = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const UiItem& item = shown[i];
        if (item.opacity <= 0) continue;
        if (over < opaqueAt_.size() && opaqueAt_[over] <= i) {
            while (over < opaqueAt_.size() && opaqueAt_[over] <= i) ++over;
            painter.revealHidden(over);
        }
        for (const auto& component : item.node->components()) {
            if (roleOf(*component) != Role::Graphic || !component->enabled()) continue;
            painter.setClip(item.clip);
            static_cast<Graphic&>(*component).draw(painter, item.transform, item.opacity);
        }
    }
    // Leaves no clip or hidden areas behind for whatever is painted next.
    painter.setClip(std::nullopt);
    painter.setHidden({});
}

void paintUi(Painter& painter) {
    UiFrame().paint(painter);
}

} // namespace qv
