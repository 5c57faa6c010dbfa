#pragma once

#include "engine/motion/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace qv {

// The default way in and out for a popup. It finds the dim and the close button by itself, and puts back
// every value that it changed when it ends or is stopped.
class UIPopupTransition final : public Component {
public:
    void ConfigureDefault(Node& popupRoot, Button* preferredClose);
    // The completions run only at a natural end.
    void PlayShow(Callback onComplete);
    void PlayHide(Callback onComplete);
    void StopAndRestore();

private:
    // The values found before the running sequence began.
    struct Rest {
        Vec2 motionScale{1};
        float alpha = 1;
        bool interactable = true, blocksTouch = true;
        Ref<Graphic> dim;
        Color dimColor;
        Vec2 dimScale{1};
        Ref<CanvasGroup> close;
        Vec2 closeScale{1};
        float closeAlpha = 1;
    };

    void onDisable() override { StopAndRestore(); }
    void prepare(Callback onComplete);
    bool moves() const;
    Tween scaleMotion(float from, float to, float duration);
    void setMotionScale(float factor);

    Ref<Node> motionRoot;
    Ref<Graphic> dimGraphic;
    Ref<Node> closeRoot;
    float showStartScale = 0.965f, showOvershootScale = 1.012f;
    float showGrowDuration = 0.14f, showSettleDuration = 0.08f, dimFadeDuration = 0.14f;
    float closeDelay = 0, closeStartScale = 0.92f, closeShowDuration = 0.115f;
    float hideEndScale = 0.985f, hideDuration = 0.16f;
    FIELDS(motionRoot, dimGraphic, closeRoot, showStartScale, showOvershootScale, showGrowDuration,
           showSettleDuration, dimFadeDuration, closeDelay, closeStartScale, closeShowDuration, hideEndScale,
           hideDuration)

    Tween sequence_;
    Ref<Button> preferredCloseButton;
    Ref<CanvasGroup> popupCanvasGroup;
    std::optional<Rest> rest_;
};

} // namespace qv
