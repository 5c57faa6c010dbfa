/*
 * Declares the row component for one ruby upgrade, which adds the purchase, the texts and the
 * success effects to the holding behaviour of UpgradeButton.
 */
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/economy/upgrade_button.h"
#include "game/rebirth/rebirth_system.h"
#include "game/ui/flourishes.h"
#include "game/ui/stroke_rings.h"

namespace qv {

// One ruby upgrade. It sits on its buy button, and writes the texts of the row around it.
class Rebirth_Upgrade_Item final : public UpgradeButton {
public:
    Ref<Button> Upgrade_btn;

    Rebirth_Upgrade_Item();

    int num() const { return _num; }
    void Reload();
    void Upgrade();
    void SetTutorialLocked(bool locked);

private:
    void onEnable() override;
    // Holding stops at the maximum level and during a tutorial lock.
    bool mayHold() const override { return !_isMaxLv && !TutorialLocked; }
    bool buyWhileHeld() override { return buy(); }
    bool buy();
    void playSuccessEffect();

    // The upgrade's number in RebirthSystem: DamageNum, MoneyNum or UnitNum.
    int _num = 0;
    Ref<Text> Value_txt, Lv_txt, Price_txt;
    Color Color_Disable;
    Ref<UIStrokeRipple> upgradeRipple;
    Ref<UISparkles> successParticle;
    int particleBurst = 6;
    // An interval of 0 lets each purchase emit particles, while ripple and punch wait a quarter
    // second.
    float particleMinInterval = 0, effectMinInterval = 0.25f;
    FIELDS_WITH(UpgradeButton, _num, Value_txt, Lv_txt, Price_txt, Color_Disable, Upgrade_btn, upgradeRipple,
                successParticle, particleBurst, particleMinInterval, effectMinInterval, Upgrade)

    double _lastParticleTime = -99, _lastEffectTime = -99;
    // _isMaxLv is refreshed by Reload(), and TutorialLocked changes through SetTutorialLocked().
    bool _isMaxLv = false, TutorialLocked = false;
};

} // namespace qv
