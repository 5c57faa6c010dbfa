/*
 * Animates a popup in and out: the panel scales, the dim behind it fades in, and the close button
 * pops in late. PlayShow and PlayHide both go through prepare, which ends any running animation,
 * finds the dim and the close button, and records the resting pose in rest_. The tweens work from
 * that pose, and StopAndRestore puts it back, whether the sequence ended or was cut short.
 */
#include "game/ui/ui_popup_transition.h"

#include "engine/ui/image.h"

namespace qv {
namespace {

bool nameHas(const Node& node, std::string_view word) {
    std::string name;
    // Spaces and case are dropped from the node's name alone, so the word must be given in lower
    // case without spaces. "Touch To Exit" becomes "touchtoexit"; underscores stay, hence the
    // separate spelling in dimScore.
    for (const unsigned char letter : node.name())
        if (letter != ' ') name += static_cast<char>(std::tolower(letter));
    return name.find(word) != name.npos;
}

bool spansParent(const Node& node) {
    const Vec2 min = node.anchorMin(), max = node.anchorMax();
    return min.x <= 0.01f && min.y <= 0.01f && max.x >= 0.99f && max.y >= 0.99f;
}

// Both scores are 0 for what is no candidate.
int dimScore(const Graphic* graphic) {
    const Node& node = graphic->node();
    const Color& color = graphic->color;
    const bool named = nameHas(node, "dim") || nameHas(node, "touchtoexit") || nameHas(node, "touch_to_exit");
    const bool stretched = spansParent(node);
    const bool dark = std::max({color.r, color.g, color.b}) <= 0.15f && color.a > 0.05f;
    if (!node.activeInHierarchy() || !(named || (stretched && dark))) return 0;
    const auto* image = dynamic_cast<const Image*>(graphic);
    // A name outweighs all looks: a named node that is neither stretched nor dark gets at least
    // 100, while an unnamed one reaches 80 at most, as a stretched, dark image without a sprite.
    return 100 * named + 40 * stretched + 30 * dark + 10 * (image && !image->sprite);
}

int closeScore(const Button* button) {
    if (!button) return 0;
    const Node& node = button->node();
    if (!node.activeInHierarchy() || !nameHas(node, "close") || spansParent(node)) return 0;
    // A small "close" and a large "closecircle" both score 100; on a tie, best takes the first one
    // found.
    return (nameHas(node, "closecircle") ? 100 : 80) + 20 * (node.size().x <= 400 && node.size().y <= 400);
}

template <class T>
T* best(const Node& root, int (*score)(const T*)) {
    const std::vector<T*> all = root.allInChildren<T>();
    const auto winner = std::ranges::max_element(all, {}, score);
    return winner != all.end() && score(*winner) > 0 ? *winner : nullptr;
}

} // namespace

REGISTER_COMPONENT(UIPopupTransition)

void UIPopupTransition::ConfigureDefault(Node& popupRoot, Button* preferredClose) {
    // A root that is already set is kept.
    if (!motionRoot) motionRoot = &popupRoot;
    preferredCloseButton = preferredClose;
}

void UIPopupTransition::PlayShow(Callback onComplete) {
    prepare(std::move(onComplete));
    const float total = showGrowDuration + showSettleDuration;
    // Holds the sequence open for the full time even when no panel scaling is added, so that
    // onComplete doesn't come early.
    sequence_.appendInterval(total);
    if (moves()) {
        setMotionScale(showStartScale);
        sequence_
            .insert(0, scaleMotion(showStartScale, showOvershootScale, showGrowDuration).ease(Ease::OutCubic))
            .insert(showGrowDuration, scaleMotion(showOvershootScale, 1, showSettleDuration));
    }
    if (Graphic* dim = rest_->dim) {
        dim->color.a = 0;
        // The fade is capped at the panel's time, so a long dimFadeDuration can't delay
        // completion.
        sequence_.insert(
            0, tweenMember(*dim, dim->color.a, rest_->dimColor.a, std::min(dimFadeDuration, total)));
    }
    if (CanvasGroup* close = rest_->close) {
        close->node().setScale(rest_->closeScale * closeStartScale);
        close->alpha = 0;
        sequence_.insert(closeDelay, tweenMember(*close, close->alpha, rest_->closeAlpha, closeShowDuration))
            .insert(closeDelay,
                    tweenScale(close->node(), rest_->closeScale, closeShowDuration).ease(Ease::OutBack));
    }
}

void UIPopupTransition::PlayHide(Callback onComplete) {
    prepare(std::move(onComplete));
    CanvasGroup& group = *popupCanvasGroup;
    // Touches are shut off for the length of the exit; StopAndRestore brings back the recorded
    // values.
    group.interactable = group.blocksTouch = false;
    if (moves()) sequence_.insert(0, scaleMotion(1, hideEndScale, hideDuration).ease(Ease::InQuad));
    sequence_.insert(0, tweenMember(group, group.alpha, 0, hideDuration));
}

void UIPopupTransition::StopAndRestore() {
    std::exchange(sequence_, {}).kill();
    // Taking rest_ out makes a second call do nothing, so a stale pose can't overwrite later
    // changes.
    const std::optional<Rest> rest = std::exchange(rest_, std::nullopt);
    if (!rest) return;
    motionRoot->setScale(rest->motionScale);
    popupCanvasGroup->alpha = rest->alpha;
    popupCanvasGroup->interactable = rest->interactable;
    popupCanvasGroup->blocksTouch = rest->blocksTouch;
    if (rest->dim) {
        rest->dim->color = rest->dimColor;
        rest->dim->node().setScale(rest->dimScale);
    }
    if (rest->close) {
        rest->close->node().setScale(rest->closeScale);
        rest->close->alpha = rest->closeAlpha;
    }
}

void UIPopupTransition::prepare(Callback onComplete) {
    // Must come before the pose is recorded below. Otherwise a Hide during a Show would take a
    // half-scaled, half-faded popup for its resting state.
    StopAndRestore();
    if (!motionRoot) motionRoot = &node();
    popupCanvasGroup = &node().getOrAdd<CanvasGroup>();
    // An earlier find is reused while it is active; the search runs again once it has been hidden
    // or is gone.
    if (!dimGraphic || !dimGraphic->node().activeInHierarchy()) dimGraphic = best(node(), dimScore);
    if (!closeRoot || !closeRoot->activeInHierarchy()) {
        Button* close =
            closeScore(preferredCloseButton) > 0 ? preferredCloseButton.get() : best(node(), closeScore);
        closeRoot = close ? &close->node() : nullptr;
    }

    Rest rest{motionRoot->scale(), popupCanvasGroup->alpha, popupCanvasGroup->interactable,
              popupCanvasGroup->blocksTouch};
    if ((rest.dim = dimGraphic)) {
        rest.dimColor = dimGraphic->color;
        rest.dimScale = dimGraphic->node().scale();
    }
    if (closeRoot) {
        // The close button gets a canvas group of its own, so that its alpha can be animated apart
        // from the popup's.
        rest.close = &closeRoot->getOrAdd<CanvasGroup>();
        rest.closeScale = closeRoot->scale();
        rest.closeAlpha = rest.close->alpha;
    }
    rest_ = rest;
    sequence_ = sequence(*this).unscaled().onComplete([this, onComplete] {
        // Restores first, so that a callback which starts another animation doesn't have it
        // stopped here, and one which deactivates the node leaves it in its resting pose.
        StopAndRestore();
        if (onComplete) onComplete();
    });
}

bool UIPopupTransition::moves() const {
    // When the dim is itself the motion root, scaling it would pull its edges in, so the popup
    // then only fades.
    return !dimGraphic || &dimGraphic->node() != motionRoot;
}

Tween UIPopupTransition::scaleMotion(float from, float to, float duration) {
    return tween(*this, duration, [=, this](float t) { setMotionScale(lerp(from, to, t)); });
}

// The dim is scaled against the panel, so that it keeps covering the screen.
void UIPopupTransition::setMotionScale(float factor) {
    if (!rest_) return;
    motionRoot->setScale(rest_->motionScale * factor);
    // At a factor of 0.8 a dim inside the panel is scaled by 1 / 0.8 = 1.25, which cancels out to
    // its resting size. A factor close to 0 is not divided by. A dim outside the panel needs no
    // correction.
    if (rest_->dim && rest_->dim->node().isWithin(*motionRoot))
        rest_->dim->node().setScale(rest_->dimScale / (std::abs(factor) > 1e-4f ? factor : 1));
}

} // namespace qv
