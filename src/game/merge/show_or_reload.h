#pragma once

#include "game/ui/ui_system.h"

namespace qv {

// Shows an item in a popup through its Reload, and opens the popup first unless it is on screen.
template <class Popup>
void showOrReload(int item) {
    // Opening takes a frame, and the last item asked for by then is the one to show.
    static int latest;
    latest = item;
    if (Popup* popup = ui().GetUI<Popup>(); popup && popup->live())
        popup->Reload(item);
    else
        ui().OpenUI<Popup>([](Popup& opened) { opened.Reload(latest); });
}

// The same for a Reload that takes more than an item: `load` calls it with the arguments to show.
template <class Popup>
void showOrReloadWith(std::function<void(Popup&)> load) {
    static std::function<void(Popup&)> latest;
    latest = std::move(load);
    if (Popup* popup = ui().GetUI<Popup>(); popup && popup->live())
        latest(*popup);
    else
        ui().OpenUI<Popup>([](Popup& opened) { latest(opened); });
}

} // namespace qv
