#include "game/ui/popup_toast.h"

#include "engine/ui/text.h"

#include "game/ui/ui_system.h"
#include <algorithm>
#include <optional>

namespace qv {

REGISTER_COMPONENT(PopupToast)
REGISTER_COMPONENT(ToastClearance)

std::vector<ToastClearance*> ToastClearance::live;

namespace {

constexpr float ToastGap = 24;

bool overlaps(const Rect& a, const Rect& b) {
    return !a.intersection(b).empty();
}

} // namespace

float clearToastHeight(const Rect& screen, Vec2 boxSize, float preferred,
                       const std::vector<Rect>& obstacles) {
    const float half = boxSize.y / 2;
    const auto boxAt = [&](float y) {
        return Rect{{screen.center().x - boxSize.x / 2, y - half},
                    {screen.center().x + boxSize.x / 2, y + half}};
    };
    const auto clear = [&](float y) {
        if (y - half < screen.min.y || y + half > screen.max.y) return false;
        return std::ranges::none_of(obstacles,
                                    [&](const Rect& obstacle) { return overlaps(boxAt(y), obstacle); });
    };
    std::vector<float> candidates{preferred};
    for (const Rect& obstacle : obstacles) {
        candidates.push_back(obstacle.max.y + ToastGap + half);
        candidates.push_back(obstacle.min.y - ToastGap - half);
    }
    std::optional<float> best;
    for (const float y : candidates)
        if (clear(y) && (!best || std::abs(y - preferred) < std::abs(*best - preferred))) best = y;
    return best.value_or(screen.min.y + half);
}

void PopupToast::onLateUpdate() {
    if (!boxRoot) return;
    Node* parent = boxRoot->parent();
    if (!placed_) preferredHeight_ = boxRoot->position().y, placed_ = true;
    const Rect area = parent->worldRect();
    const Vec2 scale = parent->worldScale();
    std::vector<Rect> obstacles;
    for (const ToastClearance* clearance : ToastClearance::live)
        if (clearance->node().activeInHierarchy()) obstacles.push_back(clearance->node().worldRect());
    const Rect screen{{area.min.x, area.min.y + bottomMargin * scale.y},
                      {area.max.x, area.max.y - topMargin * scale.y}};
    const Vec2 size = boxRoot->worldRect().size();
    const float preferred = parent->toWorld({0, preferredHeight_}).y;
    const float y = clearToastHeight(screen, size, preferred, obstacles);
    boxRoot->setPosition({boxRoot->position().x, parent->toLocal({0, y}).y});
}

void PopupToast::Alert(std::string value) {
    if (!UISystem::exists()) return;
    if (auto* toast = ui().GetUI<PopupToast>(); toast && toast->node().activeSelf())
        return toast->Show(value);
    // While the toast is opening, a later message takes the place of an earlier one.
    openingMessage_ = std::move(value);
    ui().OpenUI<PopupToast>([](PopupToast& opened) { opened.Show(openingMessage_); });
}

void PopupToast::Show(std::string_view message) {
    desc->setText(message);
    autoHideCor.stop();
    autoHideCor = afterReal(autoHideSeconds, [this] { Hide(); });
    if (!boxRoot) return;
    killTweens(*boxRoot);
    boxRoot->setScale(1);
    tweenScale(*boxRoot, 1.1f, 0.1f).ease(Ease::OutCubic).loops(2, Loop::Yoyo).unscaled();
}

} // namespace qv
