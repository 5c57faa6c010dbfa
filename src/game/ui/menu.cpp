/*
 * Switches tabs: a clicked button passes its number to the menu, which shows the panel at that
 * index and tells each button whether it is chosen.
 */
#include "game/ui/menu.h"

namespace qv {

REGISTER_COMPONENT(Menu)
REGISTER_COMPONENT(Menu_Btn)

void Menu::Menu_Reload(int num) {
    for (int i = 0; i < std::ssize(Menu_objs); ++i) setActive(Menu_objs[i], i == num);
    for (int i = 0; i < std::ssize(Btn_list); ++i)
        if (Btn_list[i]) Btn_list[i]->Reload(i == num);
}

void Menu_Btn::Reload(bool isOn) {
    setActive(On_obj, isOn);
    setActive(Off_obj, !isOn);
}

void Menu_Btn::onClick() {
    if (_menu) _menu->Menu_Reload(_num);
}

} // namespace qv
