#pragma once

#include "engine/scene/component.h"

namespace qv {

class Menu_Btn;

// Tabs: shows one of its panels at a time, the first to begin with.
class Menu final : public Component {
public:
    void Menu_Reload(int num);

private:
    void onStart() override { Menu_Reload(0); }

    std::vector<Ref<Node>> Menu_objs;
    std::vector<Ref<Menu_Btn>> Btn_list;
    FIELDS(Menu_objs, Btn_list)
};

class Menu_Btn final : public Component {
public:
    void Reload(bool isOn);
    void onClick();

private:
    int _num = 0;
    Ref<Menu> _menu;
    Ref<Node> On_obj, Off_obj;
    FIELDS(_num, _menu, On_obj, Off_obj, onClick)
};

} // namespace qv
