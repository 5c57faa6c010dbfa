#include "game/shop/hud_offer_button.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/boot/project_utility.h"
#include "game/guns/gun_system.h"

namespace qv {

// The button is the root's own, so that one node can hold the buttons of several offers.
void HudOfferButton::onCreate() {
    if (Button* button = root ? root->get<Button>() : nullptr)
        keep(button->clicked.subscribe([this] { OnClick(); }));
}

void HudOfferButton::onEnable() {
    watchOffer();
    whileEnabled(GunSystem::OnCollectionChanged.subscribe([this](int) { Reload(); }));
    Reload();
    start(ticking());
}

void HudOfferButton::Reload() {
    if (!root) return;
    const bool show = GameRoot::LoadComplete() && shouldShow();
    // A hidden button takes no room in its row.
    root->setActive(show);
    if (show) refreshTime();
}

void HudOfferButton::refreshTime() {
    if (!GameRoot::LoadComplete()) return;
    beforeTime();
    if (!Time_txt) return;
    Time_txt->node().setActive(true);
    Time_txt->setText(ProjectUtility::GetRemainTimeStringHud(remaining()));
}

Step HudOfferButton::ticking() {
    while (true) {
        co_await realSeconds(1);
        everySecond();
        if (!root || !root->activeSelf()) continue;
        if (ended())
            root->setActive(false);
        else
            refreshTime();
    }
}

} // namespace qv
