/*
 * Shows a short message and stands it clear of whatever carries a ToastClearance. Alert refreshes
 * the toast that is active or opens one through UISystem, and Show sets the text, restarts the
 * hide timer and pulses the box. On late update the toast gathers the world rectangles of the
 * active clearances, lets clearToastHeight pick a height and converts it back to the parent's
 * space. BannerClearance solves a like problem for a banner, but once per enable, and settles for
 * the least covered place when none is free.
 */
#include "game/ui/popup_toast.h"

#include "engine/ui/button.h"
#include "engine/ui/screen_cover.h"
#include "engine/ui/text.h"

#include "game/ui/ui_system.h"
#include <algorithm>
#include <optional>

namespace qv {

REGISTER_COMPONENT(PopupToast)
REGISTER_COMPONENT(ToastClearance)
REGISTER_COMPONENT(BannerClearance)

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
    // Besides the preferred height, only places just past an obstacle's edge are tried. For an
    // obstacle from 100 to 200 and a box 60 high they are 200 + 24 + 30 = 254 and 100 - 24 - 30 =
    // 46.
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

void BannerClearance::onEnable() {
    Node* parent = node().parent();
    const auto* page = node().findInParents<UIBase>();
    if (!parent || !page) return;
    // Remembered from the first enable alone, since later heights may be ones this method has
    // chosen.
    if (!preferred_) preferred_ = node().position().y;
    std::vector<Rect> obstacles;
    const auto add = [&](const Node& shown) {
        // Leaves out what lies within the banner itself, which would otherwise count as its own
        // obstacle.
        if (shown.activeInHierarchy() && !shown.isWithin(node())) obstacles.push_back(shown.worldRect());
    };
    for (const Button* button : page->node().allInChildren<Button>()) add(button->node());
    for (const Text* text : page->node().allInChildren<Text>())
        if (!text->value().empty()) add(text->node());

    // Back to the preferred height first, so that the box measured next does not depend on the
    // last placement.
    node().setPosition({node().position().x, *preferred_});
    Rect box = node().worldRect();
    box.max.y += above * node().worldScale().y;
    // How far the centre of the box, once raised by `above`, lies over the node's own position; it
    // is taken off again when the node is placed.
    const float lift = box.center().y - node().worldPosition().y, half = box.size().y / 2;
    // Between the trays that hide the world, where the road shows.
    const Rect screen = WorldCover::uncovered(parent->worldRect());
    const auto covered = [&](float y) {
        const Rect at{{box.min.x, y - half}, {box.max.x, y + half}};
        float area = 0;
        for (const Rect& obstacle : obstacles) {
            const Vec2 shared = at.intersection(obstacle).size();
            // Two negative sides would multiply to a positive area, hence the test of each.
            if (shared.x > 0 && shared.y > 0) area += shared.x * shared.y;
        }
        return area;
    };
    std::vector<float> candidates{box.center().y};
    for (const Rect& obstacle : obstacles)
        candidates.insert(candidates.end(),
                          {obstacle.max.y + ToastGap + half, obstacle.min.y - ToastGap - half});
    // Holds the covered area and the height. Scores compare by area first, and by distance from
    // the preferred height only when the areas are equal.
    std::optional<std::pair<float, float>> best;
    for (const float y : candidates) {
        if (y - half < screen.min.y || y + half > screen.max.y) continue;
        const std::pair score(covered(y), std::abs(y - box.center().y));
        if (!best || score < std::pair(best->first, std::abs(best->second - box.center().y)))
            best = std::pair(score.first, y);
    }
    // With no candidate inside the screen, the banner stays at its preferred height.
    if (best) node().setPosition({node().position().x, parent->toLocal({0, best->second - lift}).y});
}

void PopupToast::onLateUpdate() {
    if (!boxRoot) return;
    Node* parent = boxRoot->parent();
    // Read once, before this method first moves the box.
    if (!placed_) preferredHeight_ = boxRoot->position().y, placed_ = true;
    const Rect area = parent->worldRect();
    const Vec2 scale = parent->worldScale();
    std::vector<Rect> obstacles;
    for (const ToastClearance* clearance : ToastClearance::live)
        if (clearance->node().activeInHierarchy()) obstacles.push_back(clearance->node().worldRect());
    // The margins are in the parent's units and the area in world units, so they are scaled to
    // match.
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
    // Without this, the earlier message's timer would hide the new message too soon.
    autoHideCor.stop();
    autoHideCor = afterReal(autoHideSeconds, [this] { Hide(); });
    if (!boxRoot) return;
    killTweens(*boxRoot);
    // A pulse that was cut off midway leaves the box enlarged, and the next would start from
    // there.
    boxRoot->setScale(1);
    tweenScale(*boxRoot, 1.1f, 0.1f).ease(Ease::OutCubic).loops(2, Loop::Yoyo).unscaled();
}

} // namespace qv
