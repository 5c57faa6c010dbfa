#pragma once

#include "engine/assets/sprite.h"
#include "engine/scene/component.h"

namespace qv {

class BannerDust;

// The entrance of a banner, with a burst of dust as it lands, and optionally its exit.
class UIBannerPop final : public Component {
public:
    // A stamp lands flat and sways; a sag fades in and judders.
    enum class BannerStyle { Stamp, Sag };

    void Play();
    void StopAndRestore();

private:
    friend class BannerDust;

    struct Pose {
        Vec2 scale{1};
        float x = 0, tilt = 0;
    };
    struct Rest {
        Vec2 scale;
        float x, rotation;
    };
    struct Drop {
        float from, written;
    };

    void onEnable() override;
    void onLateUpdate() override;
    void onDisable() override;
    void capture();
    float entranceLength() const;
    Pose stampPose() const;
    Pose sagPose() const;
    void place(const Pose& pose);
    void apply();
    void drop(float distance);
    void emit(Vec2 scale);
    Vec2 restingPlace() const;

    // In a layout, `style` picks a style sheet entry.
    BannerStyle bannerStyle = BannerStyle::Stamp;
    float restScale = 0.75f;
    bool fadeIn = true, exitEnabled = false;
    float exitHold = 0.55f, exitDrop = 0, exitDuration = 0.45f;
    Vec2 stampStartScale{0.62f, 1.55f}, stampRecoilScale{1.08f, 0.92f};
    float stampDownDuration = 0.11f, stampRecoilDuration = 0.16f;
    float sagInDuration = 0.12f, sagJudderDelay = 0.08f, sagJudderDuration = 0.26f, sagJudderDistance = 8,
          sagJudderCycles = 6;
    float swayDelay = 0.1f, swayDuration = 0.45f, swayDistance = 0, swayAngle = 0, swayOscillations = 2,
          swayDamping = 3;
    bool emitParticles = true, particleAdditive = false;
    Color particleColor{1, 0.84f, 0.28f, 1};
    // Without one, the dust is plain diamonds.
    Sprite particleSprite;
    int particleCount = 22;
    float particleSizeMin = 6, particleSizeMax = 15, particleSpeedMin = 160, particleSpeedMax = 420;
    float particleLifetime = 0.6f, particleDrag = 5, particleGravity = 0, particleSpin = 220;
    // Restarted with each play, and hidden with the banner.
    std::vector<Ref<Node>> activateOnPlay;
    bool playOnEnable = true, useUnscaledTime = true;
    FIELDS(bannerStyle, restScale, fadeIn, exitEnabled, exitHold, exitDrop, exitDuration, stampStartScale,
           stampRecoilScale, stampDownDuration, stampRecoilDuration, sagInDuration, sagJudderDelay,
           sagJudderDuration, sagJudderDistance, sagJudderCycles, swayDelay, swayDuration, swayDistance,
           swayAngle, swayOscillations, swayDamping, emitParticles, particleAdditive, particleColor,
           particleSprite, particleCount, particleSizeMin, particleSizeMax, particleSpeedMin,
           particleSpeedMax, particleLifetime, particleDrag, particleGravity, particleSpin, activateOnPlay,
           playOnEnable, useUnscaledTime)

    std::optional<Rest> rest_;
    std::optional<Drop> drop_;
    Ref<BannerDust> dust_;
    float time_ = 0;
    bool playing_ = false, emitted_ = false;
};

ENUM_NAMES(UIBannerPop::BannerStyle, Stamp, Sag)

} // namespace qv
