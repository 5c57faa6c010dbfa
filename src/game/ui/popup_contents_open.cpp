/*
 * Plays an unlock as one timeline: icons pop up in a row over a dim, hold, and fly to their
 * targets while the title and the dim fade; then the targets punch and the popup hides. SetMany
 * first clears what an earlier run left and lays out the row, because present builds its tweens on
 * that state.
 */
#include "game/ui/popup_contents_open.h"

#include "engine/ui/text.h"
#include "game/sound/sound_manager.h"
#include "game/tables/localize.h"

namespace qv {

REGISTER_COMPONENT(PopupContentsOpen)

void PopupContentsOpen::Set(Sprite icon, Node* target, std::string_view label, Callback onFinish) {
    SetMany({{icon, target, std::string(label)}}, std::move(onFinish));
}

void PopupContentsOpen::SetMany(std::vector<Unlocked> unlocked, Callback onFinish) {
    // Completed rather than killed, so that each target is back at its rest scale before a later
    // punch reads that scale as the rest.
    for (Tween& punch : punches_) punch.complete();
    punches_.clear();
    presentation_.kill();
    onFinish_ = std::move(onFinish);
    unlocked_ = std::move(unlocked);

    // An empty list still presents one icon, without a sprite. The minimum also keeps count - 1
    // from wrapping around and the division from meeting zero.
    const size_t count = std::max<size_t>(unlocked_.size(), 1);
    // Three icons get (900 - 80) / 3, about 273 each; two would get 430 and are capped at 300.
    const float size = std::min(centerIconSize, (rowWidth - rowGap * static_cast<float>(count - 1)) / count);
    std::string labels;
    const std::string separator = localize("Unlock_Separator");
    for (size_t index = 0; index < count; ++index) {
        Image& icon = iconAt(index);
        icon.node().setActive(true);
        icon.sprite = index < unlocked_.size() ? unlocked_[index].icon : Sprite();
        // Centres the row on 0: three icons of 273 stand at about -313, 0 and 313.
        icon.node().setPosition(
            {(static_cast<float>(index) - static_cast<float>(count - 1) / 2) * (size + rowGap), 0});
        icon.node().setSizeDelta(Vec2(size));
        icon.node().setScale(0);
        if (index < unlocked_.size() && !unlocked_[index].label.empty())
            labels += (labels.empty() ? "" : separator) + unlocked_[index].label;
    }
    for (size_t index = count; index < icons_.size(); ++index) icons_[index]->node().setActive(false);
    titleTxt->setText(labels);
    titleGroup->alpha = 1;
    // Remembered only once, since the next line and the fades overwrite the dim's own alpha.
    if (!dimAlpha_) dimAlpha_ = dim->color.a;
    dim->color.a = 0;

    Sound_manager::PlaySfx(SfxType::Spawn);
    present();
}

Image& PopupContentsOpen::iconAt(size_t index) {
    if (icons_.empty()) icons_.emplace_back(contentsIcon);
    while (icons_.size() <= index) {
        Image& made =
            contentsIcon->node().parent()->addChild(fmt::format("Prize{}", icons_.size())).add<Image>();
        made.keepAspect = contentsIcon->keepAspect;
        icons_.emplace_back(&made);
    }
    return *icons_[index];
}

void PopupContentsOpen::present() {
    // With the default durations the icons settle at 0.27 seconds, leave at 0.57 and arrive at
    // 0.92.
    const float settleDuration = popDuration * 0.35f, flyAt = popDuration + settleDuration + holdDuration;
    presentation_ = sequence(*this)
                        .insert(0, tweenMember(*dim, dim->color.a, *dimAlpha_, popDuration * 0.6f))
                        .insert(flyAt, tweenMember(*dim, dim->color.a, 0.f, flyDuration * 0.8f))
                        .insert(flyAt, tweenMember(*titleGroup, titleGroup->alpha, 0.f, flyDuration * 0.5f))
                        .unscaled()
                        .onComplete([this] {
                            punchTargets();
                            Hide();
                        });
    for (size_t index = 0; index < std::max<size_t>(unlocked_.size(), 1); ++index) {
        Image& image = *icons_[index];
        Node& icon = image.node();
        presentation_.insert(0, tweenScale(icon, popOvershoot, popDuration).ease(Ease::OutBack))
            .insert(popDuration, tweenScale(icon, 1, settleDuration));
        const Node* target = index < unlocked_.size() ? unlocked_[index].target.get() : nullptr;
        if (!target) continue;
        presentation_
            .insert(flyAt,
                    tweenWorldPosition(icon, target->worldRect().center(), flyDuration).ease(Ease::InOutQuad))
            .insert(flyAt, tweenScale(icon, scaleOfTarget(image, *target), flyDuration).ease(Ease::InQuad));
    }
}

// Gives the scale at which the icon covers the target: 300 units under a parent of world scale 1
// need 0.4 for a target of 120. An icon without size keeps 1, as it cannot be divided by.
Vec2 PopupContentsOpen::scaleOfTarget(const Image& icon, const Node& target) const {
    const Vec2 unscaled = icon.node().parent()->worldScale() * icon.node().size();
    return unscaled.x > 0 && unscaled.y > 0 ? target.worldRect().size() / unscaled : Vec2(1);
}

void PopupContentsOpen::punchTargets() {
    // A factor of 1 or less turns the punch off.
    if (arrivePunch <= 1) return;
    for (const Unlocked& one : unlocked_) {
        Node* target = one.target.get();
        if (!target) continue;
        const Vec2 rest = target->scale();
        killTweens(*target);
        punches_.push_back(
            sequence(*target)
                .append(tweenScale(*target, rest * arrivePunch, arrivePunchDuration * 0.4f))
                .append(tweenScale(*target, rest, arrivePunchDuration * 0.6f).ease(Ease::OutBack))
                .unscaled());
    }
}

void PopupContentsOpen::OnHideAfter() {
    // The popup can be hidden in mid-flight, and a timeline left running would still punch the
    // targets and call Hide again.
    presentation_.kill();
    CommonUIBase::OnHideAfter();
    runOnce(onFinish_);
}

} // namespace qv
