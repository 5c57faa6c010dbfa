#include "engine/ui/canvas.h"

#include "engine/host/application.h"
#include "engine/render/painter.h"
#include "engine/ui/button.h"
#include "engine/ui/screen_cover.h"

namespace qv {
namespace {

std::vector<ScreenCanvas*> screenCanvases;

void applyComponent(const Component& component, UiItem& item) {
    if (const auto* canvas = dynamic_cast<const Canvas*>(&component); canvas && canvas->overrideSorting) {
        item.order = canvas->sortingOrder;
        item.clip.reset();
    } else if (const auto* group = dynamic_cast<const CanvasGroup*>(&component)) {
        item.opacity *= clamp01(group->alpha);
        item.interactable &= group->interactable;
        item.touchable &= group->blocksTouch;
    } else if (const auto* button = dynamic_cast<const Button*>(&component)) {
        const Vec2 squash = button->squash(), center = item.node->rect().center();
        item.transform = item.transform * Affine::from(center - center * squash, 0, squash);
    } else if (dynamic_cast<const Clip*>(&component)) {
        const Rect own = item.node->worldRect();
        item.clip = item.clip ? item.clip->intersection(own) : own;
    }
}

void flatten(Node& node, UiItem item, std::vector<UiItem>& items) {
    item.node = &node;
    item.transform = item.transform * node.localTransform();
    for (const auto& component : node.components())
        if (component->enabled()) applyComponent(*component, item);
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
        top.transform = canvas->node().parent()->worldTransform();
        top.order = canvas->sortingOrder;
        flatten(canvas->node(), top, items);
    }
    std::ranges::stable_sort(items, {}, &UiItem::order);
    return items;
}

UiFrame::UiFrame() : items_(flattenUi()) {
    const std::span<const UiItem> shown = ScreenCover::uncovered(items_);
    firstShown_ = static_cast<size_t>(shown.data() - items_.data());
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
    size_t over = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const UiItem& item = shown[i];
        if (item.opacity <= 0) continue;
        if (over < opaqueAt_.size() && opaqueAt_[over] <= i) {
            while (over < opaqueAt_.size() && opaqueAt_[over] <= i) ++over;
            painter.revealHidden(over);
        }
        for (const auto& component : item.node->components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || !graphic->enabled()) continue;
            painter.setClip(item.clip);
            graphic->draw(painter, item.transform, item.opacity);
        }
    }
    painter.setClip(std::nullopt);
    painter.setHidden({});
}

void paintUi(Painter& painter) {
    UiFrame().paint(painter);
}

} // namespace qv
