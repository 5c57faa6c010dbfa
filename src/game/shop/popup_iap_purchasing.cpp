/*
 * Puts an overlay over the game during a purchase and takes it down by itself if nobody hides it
 * in time. Create must run first: until then SetShown does nothing and IsShown is false.
 */
#include "game/shop/popup_iap_purchasing.h"

#include "base/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/ui/ui_order.h"

namespace qv {

REGISTER_COMPONENT(PopupIapPurchasing)

void PopupIapPurchasing::Create(Node& parent) {
    auto& overlay = instantiate<PopupIapPurchasing>(UIPath, parent);
    overlay.node().getOrAdd<Canvas>().sortAt(UIOrder::IapPurchasing);
    overlay.node().setActive(false);
    instance_ = &overlay;
}

void PopupIapPurchasing::SetShown(bool show) {
    if (!instance_) return;
    Node& node = instance_->node();
    // Compares the node's own flag, whereas IsShown also needs active parents.
    if (node.activeSelf() != show) node.setActive(show);
}

bool PopupIapPurchasing::IsShown() {
    return instance_ && instance_->node().activeInHierarchy();
}

void PopupIapPurchasing::onEnable() {
    start(hideWhenStuck());
}

// Counts from zero at each start, adding frame times until 30 seconds are reached.
Step PopupIapPurchasing::hideWhenStuck() {
    // Unscaled time stands still in the background, where real time runs on.
    for (double shown = 0; shown < SafetyTimeout; shown += Time::unscaledDelta()) co_await nextFrame();
    logWarning("[IAP] the purchase overlay stayed up for {} s; the store may not be answering",
               SafetyTimeout);
    node().setActive(false);
}

} // namespace qv
