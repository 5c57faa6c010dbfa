/*
 * Drives the UI through a simulated player and checks how popups stack, close and release the
 * touch lock. An open finishes on later frames, so the popup tests let time pass through player()
 * or play before they read the result. Those tests start from a lobby cleared of popups; the last
 * one boots and instantiates each layout outside ui/pieces/.
 */
#include "engine/assets/assets.h"
#include "engine/host/application.h"
#include "engine/scene/scene.h"
#include "game/ui/popup_game_exit.h"
#include "game/ui/popup_speed_buff_explain.h"
#include "game/ui/popup_update.h"
#include "game/ui/ui_system.h"
#include "support/game_test.h"

namespace qv {
namespace {

class UiSystemTest : public GameTest {
protected:
    // A new player is greeted by popups of the lobby's own.
    void bootToLobby() {
        boot();
        while (ui().GetLastOpenedUI() && ui().GetLastOpenedUI()->uiType == UIBaseType::Popup) player().back();
    }

    template <class T>
    static int orderOf() {
        return ui().GetUI<T>()->node().template require<Canvas>().sortingOrder;
    }
};

struct PopupWithoutLayout : CommonUIBase {
    static constexpr std::string_view UIPath = "UI/Popup/PopupWithoutLayout";
};

TEST_F(UiSystemTest, PopupsStackAndTheBackKeyTakesThemDown) {
    bootToLobby();
    int loads = 0, closes = 0;
    // Asking twice while the popup is still opening gives one load and, later, one close callback.
    for (int i = 0; i < 2; ++i)
        ui().OpenUI<PopupSpeedBuffExplain>([&](auto&) { ++loads; }, [&] { ++closes; });
    ui().OpenUI<PopupUpdateRecommend>([](auto& popup) { popup.Set("2.0<size=900>"); });
    player().back();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(orderOf<PopupUpdateRecommend>(), 20010) << "the back key counts for nothing during an open";
    play("expect v2.0<size=900>");

    // The popups are 10 apart, so with the lower one gone the other moves from 20010 to 20000.
    ui().CloseUI<PopupSpeedBuffExplain>();
    player().wait(0.5);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(orderOf<PopupUpdateRecommend>(), 20000);

    // The first back closes the update popup. With none left the next one brings up the exit
    // popup, which Stay or another back closes.
    play("back \n back \n tap Stay \n back \n back");
    EXPECT_FALSE(ui().isOpen<PopupUpdateRecommend>() || ui().isOpen<PopupGameExit>());

    ui().OpenUI<PopupUpdateForced>();
    play("wait 1 \n back \n tap Update \n tap Dim");
    EXPECT_EQ(ui().GetLastOpenedUI(), ui().GetUI<PopupUpdateForced>());
}

TEST_F(UiSystemTest, NoWayOfEndingAnOpenKeepsTheTouchLock) {
    options.device.memoryMb = 2000;
    bootToLobby();
    // Three ways for an open to go wrong: closed while loading, no layout, and a callback that
    // throws. The last two log one error each, and none may leave the lock held.
    ui().OpenUI<PopupSpeedBuffExplain>([](auto&) { ADD_FAILURE() << "a cancelled open went on"; });
    ui().CloseUI<PopupSpeedBuffExplain>();
    ui().OpenUI<PopupWithoutLayout>();
    ui().OpenUI<PopupUpdateRecommend>([](auto&) { fail("boom"); });
    player().wait(1);
    EXPECT_EQ(takeErrors().size(), 2u);
    EXPECT_EQ(ui().touchLockFlag(), 0);
    EXPECT_FALSE(ui().isOpen<PopupSpeedBuffExplain>());

    play("tap Close");
    EXPECT_EQ(ui().GetUI<PopupUpdateRecommend>(), nullptr) << "a small device keeps no closed screen";
    play("back \n tap Exit");
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(UiSystemTest, EveryLayoutLoads) {
    boot();
    for (const char* label : {"ui", "scenes"}) {
        const std::vector<std::string> addresses = Assets::withLabel(label);
        EXPECT_FALSE(addresses.empty());
        for (const std::string& address : addresses)
            if (!address.starts_with("ui/pieces/"))
                guarded(address, [&] { instantiateInactive(address, Scene::root()).destroy(); });
    }
}

} // namespace
} // namespace qv
