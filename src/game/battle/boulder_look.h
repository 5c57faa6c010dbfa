#pragma once

#include "engine/render/sprite_renderer.h"

namespace qv {

class Body;
class Boulder;
class Enemy;

// What a boulder shows: its spin, pop-in, hit flash, outline and health bar. Any of its references may be
// left empty.
class BoulderLook : public Component {
    // What each frame reads comes first, in as few cache lines as may be. On the same node, so they live as
    // long as this: the boulder, and once it has them its own enemy and body, read without going through it.
    Boulder* boulder_ = nullptr;
    const Enemy* enemy_ = nullptr;
    const Body* body_ = nullptr;
    std::optional<float> glowPhase_;
    float artRadius_ = 0;

public:
    Ref<Node> Spin_trans;
    // Degrees of spin for each unit travelled.
    float RollSpinK = 20;
    Ref<SpriteRenderer> spriteRenderer, Outline_renderer;
    // On the ground under it; a crowd hides it where it would not show (CrowdShadows).
    Ref<SpriteRenderer> Shadow;

    // Real seconds. Under constant fire it flashes for MaxOn, then rests for Refractory.
    float HitFlashTime = 0.07f, HitFlashMaxOn = 0.25f, HitFlashRefractory = 0.12f;
    Color HitFlashColor;
    float HitFlashStrength = 0.55f;
    float PopFrom = 0.35f, PopOvershoot = 1.18f, PopUpTime = 0.06f, PopDownTime = 0.09f;
    float SliderWorldScale = 1.4f;
    // World units.
    std::vector<float> OutlineTierThickness{0.12f};
    Color OutlineColor;
    float GlowBrightness = 1.7f, GlowPulsePeriod = 0.9f, GlowAlphaMin = 0.3f, GlowAlphaMax = 1;

    void appear();
    // Keeps the outline and the bar at one world size on a boulder of any scale.
    void fit(int tier, float scale);
    // The radius of its skin in the world, at rest, as the last fit found it; 0 without one.
    float ArtRadius() const { return artRadius_; }
    bool popping() const { return popping_.running(); }
    void setSprite(Sprite sprite);
    void setGlow(bool on);
    void flashHit();

private:
    void onCreate() override;
    void onDisable() override;
    void onUpdate() override;
    Step popIn();
    Step scaleSkin(float from, float to, float duration);
    Step flash();
    void clearFlash();
    void Update_Glow();

    StepHandle popping_, flashing_;
    double flashOnSince_ = 0, flashBlockUntil_ = 0;

    FIELDS(spriteRenderer, Outline_renderer, Shadow, Spin_trans, RollSpinK, HitFlashTime, HitFlashMaxOn,
           HitFlashRefractory, HitFlashColor, HitFlashStrength, PopFrom, PopOvershoot, PopUpTime, PopDownTime,
           SliderWorldScale, OutlineTierThickness, OutlineColor, GlowBrightness, GlowPulsePeriod,
           GlowAlphaMin, GlowAlphaMax)
};

} // namespace qv
