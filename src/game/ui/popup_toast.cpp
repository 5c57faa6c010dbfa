#include "game/ui/popup_toast.h"

#include "engine/ui/text.h"
#include "game/ui/ui_system.h"

namespace qv {

REGISTER_COMPONENT(PopupToast)

void PopupToast::Alert(std::string value) {
    if (!UISystem::exists()) return;
    if (auto* toast = ui().GetUI<PopupToast>(); toast && toast->node().activeSelf())
        toast->Show(value);
    else
        ui().OpenUI<PopupToast>([value](PopupToast& opened) { opened.Show(value); });
}

void PopupToast::Show(std::string_view message) {
    desc->setText(message);
    autoHideCor.stop();
    autoHideCor = afterReal(autoHideSeconds, [this] { Hide(); });
    if (!boxRoot) return;
    killTweens(*boxRoot);
    boxRoot->setScale(1);
    tweenScale(*boxRoot, 1.1f, 0.1f).ease(Ease::OutCubic).loops(2, Loop::Yoyo).unscaled();
}

} // namespace qv
