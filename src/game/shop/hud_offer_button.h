#pragma once

#include "base/date.h"
#include "engine/motion/step.h"
#include "engine/scene/component.h"

namespace qv {

class Text;

// A lobby button of a timed offer: shown while its offer is, with the time left under it.
class HudOfferButton : public Component {
public:
    Ref<Node> root;
    Ref<Text> Time_txt;

    void Reload();

protected:
    void onCreate() override;
    void onEnable() override;

    virtual void OnClick() = 0;
    // Subscribes, while enabled, to the offer's own change event.
    virtual void watchOffer() = 0;
    virtual bool shouldShow() const = 0;
    virtual TimeSpan remaining() const = 0;
    virtual bool ended() const { return false; }
    virtual void everySecond() {}
    virtual void beforeTime() {}

private:
    void refreshTime();
    Step ticking();
    FIELDS(root, Time_txt)
};

} // namespace qv
