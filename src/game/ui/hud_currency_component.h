#pragma once

#include "base/vexnum.h"
#include "engine/assets/sprite.h"
#include "engine/motion/tween.h"
#include "engine/scene/component.h"

namespace qv {

class Button;
class Image;
class Text;

// One slot of the currency bar: a number that rolls to each new amount.
class HudCurrencyComponent final : public Component {
public:
    using Formatter = std::function<std::string(const Vexnum&)>;

    void Init(Formatter format, Callback onPlusClick);
    Sprite IconSprite() const;
    Node& landingPoint() const { return throwTarget ? *throwTarget : node(); }

    void SetValue(const Vexnum& value, bool immediate);
    void ForceRefresh(const Vexnum& value);
    // Freezes the number until the next DelayRoll or ForceRefresh.
    void HoldDisplay();
    void DelayRoll(float delay);
    void SetActive(bool active);
    void SetAnchoredY(float y, bool immediate);
    void punch();

private:
    void roll(const Vexnum& from, float delay);
    void display(const Vexnum& value);

    Ref<Image> icon;
    Ref<Text> numberText;
    Ref<Button> plusButton;
    Ref<Node> throwTarget;
    bool lerpNumber = true;
    FIELDS(icon, numberText, plusButton, throwTarget, lerpNumber)

    Formatter formatter;
    Vexnum displayValue, targetValue, rollFrom;
    bool held = false, initialized = false;
    Tween rollTween, moveTween, punch_;
    Subscription plusClick_;
};

} // namespace qv
