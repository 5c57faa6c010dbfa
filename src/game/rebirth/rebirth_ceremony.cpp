/*
 * Plays the rebirth animation as three coroutines run in turn, each awaited before the next. The
 * first charges the cat and hides the swap to the reborn figure behind a white flash, the second
 * shows the prize, and the third sends the figure upwards into another flash. Tweens and waits are
 * unscaled, so the game's time scale doesn't stretch them.
 */
#include "game/rebirth/rebirth_ceremony.h"

#include "game/boot/game_root.h"
#include "game/boot/vibration_helper.h"
#include "game/skins/skin_system.h"
#include "game/sound/sound_manager.h"
#include "game/ui/screen_flash.h"

namespace qv {
namespace {

constexpr float gatherTime = 1.1f, revealTime = 1.35f, ascendTime = 0.45f;
constexpr float flashIn = 0.1f;

void popIn(Node& node, float delay) {
    node.setScale(0);
    tweenScale(node, 1, 0.4f).ease(Ease::OutBack).delay(delay).unscaled();
}

} // namespace

REGISTER_COMPONENT(RebirthCeremony)

Step RebirthCeremony::play(Vexnum rubies) {
    co_await gather();
    co_await reveal(rubies);
    co_await ascend();
}

Step RebirthCeremony::gather() {
    reborn->setActive(false);
    setActive(cat, true);
    cat->sprite = SkinSystem::GetSkinSprite(GameRoot::Instance().skinSystem().Selected_num());
    popIn(cat->node(), 0);

    // Takes t from 0 to 1. The veil is opaque by t = 0.2, while the flash, as a cube, stays faint
    // until late: 0.125 at half way.
    const auto charge = [this](float t) {
        veil->alpha = clamp01(t * 5);
        halo->setScale(lerp(0.3f, 1.f, t * t));
        cat->flash.a = t * t * t;
        cat->node().setPosition({std::sin(t * t * 70) * 14 * t, 70 * smoothstep(t)});
    };
    charge(0);
    const Tween charging = tween(*this, gatherTime, charge).ease(Ease::Linear).unscaled();
    // Eight waves of 4 to 11 motes take about 0.64 s of the 1.1 s, and awaiting the tween covers
    // the rest.
    for (int wave = 0; wave < 8; ++wave) {
        motes->emit(4 + wave);
        co_await realSeconds(0.08f);
    }
    co_await charging;
    ScreenFlash::White(flashIn, 0.04f, 0.35f);
    co_await realSeconds(flashIn);
}

Step RebirthCeremony::reveal(Vexnum rubies) {
    setActive(cat, false);
    reborn->setActive(true);
    prizeText->setText("+" + rubies.Vexnum_change());
    angel->setPosition({0, 40});
    tweenPosition(*angel, {0, 130}, revealTime).ease(Ease::OutSine).unscaled();
    popIn(*angel, 0);
    popIn(*banner, 0.15f);
    popIn(*prize, 0.35f);
    stars->emit(26);
    rubyBurst->emit(14);
    Sound_manager::PlaySfx(SfxType::Win);
    VibrationHelper::VibrateShort(30);
    co_await realSeconds(revealTime);
}

Step RebirthCeremony::ascend() {
    tweenPosition(*angel, {0, 1500}, ascendTime).ease(Ease::InBack).unscaled();
    tweenScale(*angel, Vec2(0.75f, 1.25f), ascendTime).ease(Ease::InCubic).unscaled();
    // The flash starts at about 0.35 s, so it has fully risen when the 0.45 s ascent ends.
    co_await realSeconds(ascendTime - flashIn);
    ScreenFlash::White(flashIn, 0.1f, 0.4f);
    co_await realSeconds(flashIn + 0.02f);
}

} // namespace qv
