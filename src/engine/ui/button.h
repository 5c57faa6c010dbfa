#pragma once

#include "engine/assets/sprite.h"
#include "engine/ui/pointer.h"

namespace qv {

class Button : public PointerHandler {
public:
    Event<> clicked;
    // How far it squashes under the finger; 0 for a dim or another invisible button.
    float pressDepth = 0.07f;

    // Also swaps the node's Image to disabledSprite, when there is one.
    void setInteractable(bool value);
    // Interactable, and so is every group above it.
    bool accepts() const;
    // The scale it is drawn at. The node's own scale is left to animations.
    Vec2 squash() const;

    void onPointerDown(const PointerEvent&) override;
    void onPointerUp(const PointerEvent&) override;
    void onClick(const PointerEvent&) override;

protected:
    void onEnable() override;

private:
    void showState();

    bool interactable = true;
    Sprite disabledSprite;
    FIELDS_WITH(PointerHandler, clicked, pressDepth, interactable, disabledSprite)

    Sprite enabledSprite_;
    bool held_ = false;
    double changedAt_ = -1;
};

} // namespace qv
