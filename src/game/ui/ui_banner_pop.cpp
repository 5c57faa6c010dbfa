/*
 * Plays a banner's entrance, an optional hold and exit, and a burst of dust on landing. Play
 * restores the resting pose, then onLateUpdate advances time_ and apply works out the pose from
 * that time alone, so errors do not build up from frame to frame. rest_ keeps the scale,
 * horizontal place and rotation found before the first change, while drop_ tracks the height on
 * its own. The dust lives on a sibling node made at the first burst, and goes on moving after the
 * animation has ended.
 */
#include "game/ui/ui_banner_pop.h"

#include "base/random.h"
#include "engine/motion/ease.h"
#include "engine/render/painter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace qv {

REGISTER_COMPONENT(UIBannerPop)

namespace {

// Floors a duration, so that a setting of 0 can still be divided by.
float positive(float seconds) {
    return std::max(seconds, 1e-4f);
}

} // namespace

// On a node beside the banner, so that it takes neither its scale nor its fade.
class BannerDust final : public Graphic {
public:
    void emit(const UIBannerPop& banner, Vec2 halfSize) {
        sprite_ = banner.particleSprite ? banner.particleSprite : Sprite::named("white");
        additive_ = banner.particleAdditive;
        for (int i = 0; i < banner.particleCount; ++i) motes_.push_back(makeMote(banner, halfSize));
    }

    void advance(const UIBannerPop& banner, float delta) {
        if (motes_.empty()) return;
        // Follows the resting place and not the moving pose, so the dust neither sways nor drops
        // with the banner.
        node().setPosition(banner.restingPlace());
        for (Mote& mote : motes_) {
            mote.age += delta;
            mote.velocity.y -= banner.particleGravity * delta;
            mote.position += mote.velocity * delta;
            mote.angle += mote.spin * delta;
            // Exponential, so the share of speed lost to drag in a second does not depend on the
            // frame rate: a drag of 2 leaves exp(-2), about 0.135.
            mote.velocity *= std::exp(-std::max(banner.particleDrag, 0.f) * delta);
        }
        std::erase_if(motes_, [](const Mote& mote) { return mote.age >= mote.life; });
    }

    void clear() { motes_.clear(); }

    void draw(Painter& painter, const Affine& transform, float opacity) override {
        for (const Mote& mote : motes_) {
            // advance has erased motes at the end of their life, so this stays below 1. Halfway
            // through, a mote has 0.725 of its size and a quarter of its alpha.
            const float spent = mote.age / mote.life;
            const Vec2 half(mote.size * (1 - 0.55f * spent) / 2);
            painter.sprite(sprite_,
                           transform *
                               Affine::from(node().rect().center() + mote.position, mote.angle, Vec2(1)),
                           {-half, half},
                           {.color = mote.color.withAlpha(mote.color.a * (1 - spent) * (1 - spent) * opacity),
                            .additive = additive_});
        }
    }

private:
    struct Mote {
        Vec2 position{0}, velocity{0};
        float age = 0, life = 0, size = 0, angle = 0, spin = 0;
        Color color;
    };

    static Mote makeMote(const UIBannerPop& banner, Vec2 halfSize) {
        const float edge = cosmeticRandom(0, 1);
        // One draw picks the side: 40% top, 35% bottom and 12.5% each for left and right.
        const Vec2 outward = edge < 0.4f    ? Vec2(0, 1)
                             : edge < 0.75f ? Vec2(0, -1)
                                            : Vec2(edge < 0.875f ? -1 : 1, 0);
        Mote mote;
        // The outward part puts the mote on the edge and the perpendicular part spreads it along:
        // for (0, 1) the height is halfSize.y and x lies between -halfSize.x and halfSize.x.
        mote.position = (outward + perpendicular(outward) * cosmeticRandom(-1, 1)) * halfSize;
        mote.velocity = rotated(outward, cosmeticRandom(-45, 45));
        mote.velocity *= cosmeticRandom(banner.particleSpeedMin, banner.particleSpeedMax);
        mote.life = positive(banner.particleLifetime * cosmeticRandom(0.75f, 1.15f));
        mote.size = cosmeticRandom(banner.particleSizeMin, banner.particleSizeMax);
        // Without a sprite of its own, the plain quad starts as a diamond.
        mote.angle = banner.particleSprite ? cosmeticRandom(0, 360) : 45;
        mote.spin = cosmeticRandom(-banner.particleSpin, banner.particleSpin);
        mote.color = banner.particleColor;
        mote.color.r = clamp01(mote.color.r + cosmeticRandom(-0.04f, 0.04f));
        mote.color.g = clamp01(mote.color.g + cosmeticRandom(-0.08f, 0.08f));
        return mote;
    }

    std::vector<Mote> motes_;
    Sprite sprite_;
    bool additive_ = false;
};

void UIBannerPop::Play() {
    StopAndRestore();
    time_ = 0;
    playing_ = true;
    // Poses the banner at once, without waiting for the next late update.
    apply();
    for (Node* companion : activateOnPlay) {
        // Off and on again, so that a companion that is already active is enabled anew.
        setActive(companion, false);
        setActive(companion, true);
    }
}

void UIBannerPop::StopAndRestore() {
    // Has to come before the node is written to, as place needs rest_.
    capture();
    playing_ = emitted_ = false;
    if (dust_) dust_->clear();
    drop(0);
    place({});
    if (auto* group = node().get<CanvasGroup>()) group->alpha = 1;
}

void UIBannerPop::onEnable() {
    playOnEnable ? Play() : StopAndRestore();
}

void UIBannerPop::onLateUpdate() {
    const float delta = useUnscaledTime ? Time::unscaledDelta() : Time::delta();
    if (playing_) {
        const float length =
            entranceLength() + (exitEnabled ? std::max(exitHold, 0.f) + positive(exitDuration) : 0);
        // Held to the length, so that the last step lands on the exact final pose; apply still
        // runs once after playing_ turns false.
        time_ = std::min(time_ + delta, length);
        playing_ = time_ < length;
        apply();
    }
    if (dust_) dust_->advance(*this, delta);
}

void UIBannerPop::onDisable() {
    StopAndRestore();
    for (Node* companion : activateOnPlay) setActive(companion, false);
}

void UIBannerPop::capture() {
    // Taken once and kept, since a later call may find the node in the middle of its animation.
    if (!rest_) rest_ = {node().scale(), node().position().x, node().rotation()};
}

float UIBannerPop::entranceLength() const {
    if (bannerStyle == BannerStyle::Sag)
        return std::max(sagInDuration, sagJudderDelay + positive(sagJudderDuration));
    // Stamp and sway overlap, and the later end counts. A fall of 0.2 and a recoil of 0.1, against
    // a sway of 0.5 delayed by 0.1, give max(0.3, 0.6) = 0.6 seconds.
    return std::max(positive(stampDownDuration) + positive(stampRecoilDuration),
                    swayDelay + positive(swayDuration));
}

UIBannerPop::Pose UIBannerPop::stampPose() const {
    const float down = positive(stampDownDuration);
    const Vec2 scale = time_ < down
                           ? lerp(stampStartScale, stampRecoilScale, eased(Ease::InQuad, time_ / down))
                           : lerp(stampRecoilScale, Vec2(1),
                                  eased(Ease::OutQuad, (time_ - down) / positive(stampRecoilDuration)));

    // Scaled so that the first swing reaches the full distance.
    const auto envelope = [this](float at) { return (1 - at) * std::exp(-swayDamping * at); };
    // The sine first peaks a quarter of a cycle in. With 2.5 oscillations that is at 0.1, and
    // dividing by the envelope there makes the sway exactly 1.
    const float firstSwing = envelope(clamp01(0.25f / positive(swayOscillations)));
    const float s = clamp01((time_ - swayDelay) / positive(swayDuration));
    const float sway =
        envelope(s) / (firstSwing > 1e-4f ? firstSwing : 1) * std::sin(2 * pi * swayOscillations * s);
    return {scale, swayDistance * sway, -swayAngle * sway};
}

UIBannerPop::Pose UIBannerPop::sagPose() const {
    const float j = clamp01((time_ - sagJudderDelay) / positive(sagJudderDuration));
    const float angle = 2 * pi * sagJudderCycles * j;
    // The two weights add up to 1, so the shake stays within sagJudderDistance, and 1 - j brings
    // it to rest.
    return {.x = sagJudderDistance * (1 - j) * (0.72f * std::sin(angle) + 0.28f * std::sin(2.7f * angle))};
}

void UIBannerPop::place(const Pose& pose) {
    // The height is left as it is, because drop alone writes it.
    node().setPosition({rest_->x + pose.x, node().position().y});
    node().setScale(pose.scale * restScale * rest_->scale);
    node().setRotation(rest_->rotation + pose.tilt);
}

void UIBannerPop::apply() {
    const bool stamp = bannerStyle == BannerStyle::Stamp;
    const Pose pose = stamp ? stampPose() : sagPose();
    place(pose);

    // Stays 0 through the entrance and the hold. With an entrance of 0.6, a hold of 1 and an exit
    // of 0.4, a time of 1.8 gives 0.5, and so a quarter of exitDrop.
    const float exit =
        exitEnabled ? clamp01((time_ - entranceLength() - std::max(exitHold, 0.f)) / positive(exitDuration))
                    : 0;
    drop(exitDrop * exit * exit);
    if (exit > 0 || fadeIn) {
        const float fadeTime = stamp ? 0.7f * positive(stampDownDuration) : 0.8f * positive(sagInDuration);
        CanvasGroup& group = node().getOrAdd<CanvasGroup>();
        group.alpha = std::min(1 - std::pow(exit, 1.3f), fadeIn ? clamp01(time_ / fadeTime) : 1);
        // Touches pass through once the banner can hardly be seen.
        group.blocksTouch = group.alpha > 0.01f;
    }

    const bool landed = time_ >= positive(stamp ? stampDownDuration : sagJudderDelay);
    // The flag is set as it is read, and only after landing, so one play emits once;
    // StopAndRestore clears it.
    if (emitParticles && landed && !std::exchange(emitted_, true)) emit(pose.scale);
}

// Measured from wherever other code last put the banner; a distance of 0 puts it back there.
void UIBannerPop::drop(float distance) {
    const float y = node().position().y;
    // An unchanged height means that the earlier start still holds; another one becomes the new
    // start. After a drop of 20 from 100, finding 80 keeps 100, while finding 90 starts from 90.
    const float from = drop_ && std::abs(y - drop_->written) < 0.001f ? drop_->from : y;
    drop_ = Drop{from, from - distance};
    node().setPosition({node().position().x, drop_->written});
}

void UIBannerPop::emit(Vec2 scale) {
    const Vec2 halfSize = scale * restScale * node().size() / 2.f;
    if (halfSize.x < 1 || halfSize.y < 1) return;
    if (!dust_) {
        Node& burst = node().parent()->addChild("BannerPop_Dust");
        burst.add<IgnoreLayout>();
        burst.copyRectFrom(node());
        // halfSize already carries the banner's scale, which would otherwise count twice.
        burst.setScale(1);
        burst.setRotation(0);
        burst.setSiblingIndex(node().siblingIndex() + 1);
        dust_ = &burst.add<BannerDust>();
    }
    dust_->emit(*this, halfSize);
}

Vec2 UIBannerPop::restingPlace() const {
    // The start of the drop is the height without the exit's fall.
    return {rest_->x, drop_ ? drop_->from : node().position().y};
}

} // namespace qv
