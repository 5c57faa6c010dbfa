#pragma once

#include "game/ui/ui_system.h"

namespace qv {

enum class UI_type { Main, SpeedRun, Mine, Boss, Monster };
ENUM_NAMES(UI_type, Main, SpeedRun, Mine, Boss, Monster)

// Shows the page of one play mode and hides those of the others.
class PageRouter {
public:
    // Changes before any page is hidden.
    static inline UI_type CurrentType = UI_type::Main;

    template <class T>
    static void Register(UI_type type) {
        add(entryFor<T>(type));
    }
    static void Go(UI_type type);

private:
    struct Entry {
        UI_type type;
        void (*Open)();
        void (*Close)();
        bool (*Owns)(const UIBase&);
    };

    // A page that is still opening counts as open, or it would appear over the next mode's.
    template <class T>
    static Entry entryFor(UI_type type) {
        return {type, [] { ui().OpenUI<T>(); },
                [] {
                    if (ui().isOpen<T>()) ui().CloseUI<T>();
                },
                [](const UIBase& page) { return dynamic_cast<const T*>(&page) != nullptr; }};
    }
    static std::vector<Entry>& migrated();
    static void add(const Entry& entry);
    static void closeOtherPages();
};

} // namespace qv
