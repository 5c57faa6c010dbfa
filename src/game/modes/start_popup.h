#pragma once

#include "game/ui/ui_system.h"

namespace qv::StartPopup {

// A side mode's start popup: reloaded where it already shows, else opened and filled as it loads.
template <class Popup>
void OpenOrReload() {
    if (Popup* popup = ui().GetUI<Popup>(); popup && popup->node().activeInHierarchy())
        return popup->Reload();
    ui().OpenUI<Popup>([](Popup& popup) { popup.Reload(); });
}

template <class Popup>
void Close() {
    if (UISystem::exists() && ui().isOpen<Popup>()) ui().CloseUI<Popup>();
}

// The mode's page, loaded or not yet.
template <class Page>
Page* PageOf() {
    return UISystem::exists() ? ui().GetUI<Page>() : nullptr;
}

} // namespace qv::StartPopup
