/*
 * Gives the tests of the merge popups steps that act as the player does and then wait for the
 * screen to settle.
 */
#pragma once

#include "engine/ui/text.h"
#include "game/boot/game_root.h"
#include "game/economy/currency_system.h"
#include "game/ui/ui_system.h"
#include "support/game_test.h"

namespace qv {

class CollectionTest : public GameTest {
protected:
    template <class Popup>
    void open() {
        ui().OpenUI<Popup>();
        player().wait(0.6);
    }

    // Then waits out any reveal that the drop caused.
    void drag(std::string_view from, std::string_view to) {
        player().drag(from, to);
        player().wait(2.6);
    }

    void watchAd() { play("expect Local ad\nwait 10\nback\nwait 1"); }

    std::string textOf(std::string_view target) { return player().visible(target).require<Text>().value(); }
    // In world coordinates, as Pointer takes them.
    Vec2 centerOf(std::string_view target) { return player().visible(target).worldRect().center(); }
};

} // namespace qv
