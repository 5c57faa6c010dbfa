#include "game/ui/popup_contents_open.h"

#include "engine/ui/text.h"
#include "game/sound/sound_manager.h"

namespace qv {

REGISTER_COMPONENT(PopupContentsOpen)

void PopupContentsOpen::Set(Sprite icon, Node* target, std::string_view label, Callback onFinish) {
    punch_.complete();
    presentation_.kill();
    onFinish_ = std::move(onFinish);
    target_ = target;

    contentsIcon->sprite = icon;
    contentsIcon->node().setPosition({});
    contentsIcon->node().setSizeDelta(Vec2(centerIconSize));
    contentsIcon->node().setScale(0);
    titleTxt->setText(label);
    titleGroup->alpha = 1;
    if (!dimAlpha_) dimAlpha_ = dim->color.a;
    dim->color.a = 0;

    Sound_manager::PlaySfx(SfxType::Spawn);
    present();
}

void PopupContentsOpen::present() {
    Node& icon = contentsIcon->node();
    const float settleDuration = popDuration * 0.35f, flyAt = popDuration + settleDuration + holdDuration;
    presentation_ = sequence(*this)
                        .insert(0, tweenMember(*dim, dim->color.a, *dimAlpha_, popDuration * 0.6f))
                        .insert(0, tweenScale(icon, popOvershoot, popDuration).ease(Ease::OutBack))
                        .insert(popDuration, tweenScale(icon, 1, settleDuration))
                        .insert(flyAt, tweenMember(*dim, dim->color.a, 0.f, flyDuration * 0.8f))
                        .insert(flyAt, tweenMember(*titleGroup, titleGroup->alpha, 0.f, flyDuration * 0.5f))
                        .unscaled()
                        .onComplete([this] {
                            punchTarget();
                            Hide();
                        });
    if (!target_) return;
    presentation_
        .insert(flyAt,
                tweenWorldPosition(icon, target_->worldRect().center(), flyDuration).ease(Ease::InOutQuad))
        .insert(flyAt, tweenScale(icon, scaleOfTarget(), flyDuration).ease(Ease::InQuad));
}

Vec2 PopupContentsOpen::scaleOfTarget() const {
    const Vec2 unscaled = contentsIcon->node().parent()->worldScale() * centerIconSize;
    return unscaled.x > 0 && unscaled.y > 0 ? target_->worldRect().size() / unscaled : Vec2(1);
}

void PopupContentsOpen::punchTarget() {
    if (!target_ || arrivePunch <= 1) return;
    const Vec2 rest = target_->scale();
    killTweens(*target_);
    punch_ = sequence(*target_)
                 .append(tweenScale(*target_, rest * arrivePunch, arrivePunchDuration * 0.4f))
                 .append(tweenScale(*target_, rest, arrivePunchDuration * 0.6f).ease(Ease::OutBack))
                 .unscaled();
}

void PopupContentsOpen::OnHideAfter() {
    presentation_.kill();
    CommonUIBase::OnHideAfter();
    runOnce(onFinish_);
}

} // namespace qv
