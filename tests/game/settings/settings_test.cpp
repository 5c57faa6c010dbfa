/*
 * Plays the options screen as a player would, tapping switches by name, and then measures what the
 * game does: the mixer's output, the device's vibrations, the camera's movement, the upgrade level
 * or the quads drawn. Where a setting has to survive a restart, it is changed inside
 * runEarlierLaunch and checked after boot, so the value has passed through the stored data. The
 * loopback audio and the device options are set before the launch that uses them. The fixture's
 * helpers return measurements and leave the judgement to the tests, which call them both before
 * and after a switch is tapped.
 */
#include "engine/audio/audio.h"
#include "engine/host/application.h"
#include "engine/render/camera.h"
#include "engine/render/painter_data.h"
#include "game/battle/boulder_manager.h"
#include "game/boot/vibration_helper.h"
#include "game/economy/currency_system.h"
#include "game/economy/upgrade_system.h"
#include "game/save/shop_data_model.h"
#include "game/save/user_data_system.h"
#include "game/settings/popup_auto_upgrade.h"
#include "game/shop/shop_system.h"
#include "game/sound/sound_manager.h"
#include "game/ui/ui_system.h"
#include "services/local/local_device.h"
#include "support/options_test.h"

namespace qv {
namespace {

class Settings : public OptionsTest {
protected:
    // The loudest sample of the real mixer over that many seconds of play.
    float listen(double seconds) {
        float peak = 0;
        // Each tick renders a sixtieth of a second of sound, so the audio advances together with
        // the play that wait drives. The lambda holds peak by reference, so the subscription must
        // end with this call, as a local does.
        const Subscription ear = player().ticked.subscribe([&] {
            for (const float sample : Audio::render(Audio::loopbackRate / 60))
                peak = std::max(peak, std::abs(sample));
        });
        player().wait(seconds);
        return peak;
    }

    float listenToAnEffect() {
        Sound_manager::PlaySfx(SfxType::Win);
        return listen(1);
    }

    bool cameraShakes() {
        // The resting position is copied before the shake starts, so the lambda compares the
        // moving camera with a fixed value. False means that half a second passed without any
        // movement.
        const Vec2 rest = Camera::main()->node().position();
        Boulder_manager::instance->Shake(0.5f, 0.3f);
        return player().waitUntil([&] { return Camera::main()->node().position() != rest; }, 0.5);
    }

    bool upgradesByItself() {
        const int level = UpgradeSystem::Lv_return(Upgrade_type::Power);
        // A hundred times the current price is paid in first, so a level that stays the same
        // cannot be put down to a lack of money.
        CurrencySystem::Get_Money_Raw(UpgradeSystem::Price_return(Upgrade_type::Power) * 100);
        play("wait 1");
        return UpgradeSystem::Lv_return(Upgrade_type::Power) > level;
    }

    static size_t quadsDrawn() {
        Painter painter;
        Application::paint(painter);
        return painter.data().quads.size();
    }

    static LocalDevice& device() { return dynamic_cast<LocalDevice&>(*services().device); }

    // The gap between the two limits is deliberate ground for failure: a peak of 0.01 passes
    // neither as silence nor as sound.
    static constexpr float silence = 0.001f, audible = 0.02f;
};

TEST_F(Settings, MusicAndEffectsStayOffUntilSwitchedOnAgain) {
    runEarlierLaunch([&] {
        openOptions();
        play("tap Music\n tap Effects");
    });
    Audio::openLoopback();
    boot();
    openOptions();
    EXPECT_TRUE(player().canReach("Music/Off") && player().canReach("Effects/Off"));
    EXPECT_LT(listenToAnEffect(), silence);

    play("tap Music");
    EXPECT_GT(listen(2), audible);
    play("tap Music");
    // Half a second is played and its peak thrown away, so sound still fading after the tap does
    // not count against the second that follows.
    listen(0.5);
    EXPECT_LT(listen(1), silence);

    play("tap Effects");
    EXPECT_GT(listenToAnEffect(), audible);
}

TEST_F(Settings, VibrationAndShakeStayOffUntilSwitchedOnAgain) {
    runEarlierLaunch([&] {
        openOptions();
        const int before = device().vibrationCount;
        play("tap Vibration\n tap Shake");
        EXPECT_EQ(device().vibrationCount, before);
    });
    boot();
    VibrationHelper::VibrateShort(30);
    EXPECT_EQ(device().vibrationCount, 0);
    EXPECT_FALSE(cameraShakes());

    openOptions();
    // Shake goes back on while vibration is still off, so the single vibration of 30 ms counted
    // below belongs to the second tap. The request for 30 ms made earlier left the count at 0.
    play("tap Shake/Off\n tap Vibration/Off");
    EXPECT_EQ(device().vibrationCount, 1);
    EXPECT_EQ(device().lastVibration.milliseconds, 30);
    EXPECT_TRUE(cameraShakes());
}

TEST_F(Settings, AutoUpgradeNeedsThePackAndKeepsItsSwitch) {
    runEarlierLaunch([&] {
        ui().OpenUI<PopupAutoUpgrade>();
        play("wait 0.5\n expect Upgrade Pack");
        EXPECT_FALSE(upgradesByItself());
        // The pack is written straight into the shop data, so the event has to be raised by hand
        // for the open popup and the upgrader to notice it.
        UserDataSystem::Get<ShopDataModel>().BuyInAppIds.push_back("quarvell_autoupgrade_pack_2");
        ShopSystem::OnInAppPurchaseChanged.raise();
        EXPECT_TRUE(upgradesByItself());
        play("expect-no Upgrade Pack\n tap Running");
    });
    boot();
    // The pack is still owned here, but the tap on Running in the earlier launch turned the switch
    // off, and that choice is kept apart from the purchase.
    EXPECT_FALSE(upgradesByItself());

    int changes = 0;
    // The listener is attached before both setAutoDisable and the tap, so the expected count of 1
    // covers the two together.
    const Subscription listener = SettingSystem::OnAutoUpgradeChanged.subscribe([&] { ++changes; });
    SettingSystem::setAutoDisable(true);
    tapInLobby("Auto");
    play("tap Stopped");
    EXPECT_TRUE(upgradesByItself());
    EXPECT_EQ(changes, 1);
}

TEST_F(Settings, AutoUpgradeFitsInEveryLanguageAndShape) {
    const auto checkShapes = [&] {
        // At a height of 960 these widths run from a narrow phone shape to 3:4. The popup is
        // checked before and after the purchase because it shows different text once the pack is
        // owned.
        for (const int width : {411, 540, 720})
            play(fmt::format("resize {} 960\n wait 0.5\n check-text", width));
    };
    for (const char* language : {"en", "ko", "ja"}) {
        // An install keeps the language of its first launch.
        const ScratchFolder freshInstall;
        options.device.dataDir = freshInstall.path();
        options.device.language = language;
        runEarlierLaunch([&] {
            ui().OpenUI<PopupAutoUpgrade>();
            checkShapes();
            UserDataSystem::Get<ShopDataModel>().BuyInAppIds.push_back("quarvell_autoupgrade_pack_2");
            ShopSystem::OnInAppPurchaseChanged.raise();
            checkShapes();
        });
    }
}

TEST_F(Settings, EcoModePlaysOnAtThirtyFramesWithOnlyItsPanelDrawn) {
    boot();
    // 90 differs from the 30 of eco mode, so the check at the end can tell a restored rate from
    // one left behind.
    Application::setTargetFrameRate(90);
    tapInLobby("Eco");
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_FALSE(Camera::main());
    EXPECT_FALSE(player().canReach("Buttons/Settings"));

    const size_t quads = quadsDrawn();
    // Hiding Buttons must change nothing, since eco mode does not draw them, while hiding
    // StageName must lower the count, since it does. Together they show which nodes reach the
    // painter.
    player().visible("Buttons").setActive(false);
    EXPECT_EQ(quadsDrawn(), quads);
    player().visible("StageName").setActive(false);
    EXPECT_LT(quadsDrawn(), quads);

    const Vexnum money = CurrencySystem::Money();
    EXPECT_TRUE(player().waitUntil([&] { return CurrencySystem::Money() > money; }, 60));

    // A hold of zero seconds on the gauge is enough to leave eco mode, which brings back the frame
    // rate and the camera.
    player().holdAt(player().visible("StageGauge").worldRect().center(), 0);
    EXPECT_EQ(Application::targetFrameRate(), 90);
    EXPECT_TRUE(Camera::main());
    play("expect-no Eco Mode");
}

TEST_F(Settings, TheTenthTapOnTheVersionShowsTheDetail) {
    boot();
    openOptions();
    for (int tap = 0; tap < 9; ++tap) play("tap Version");
    play("expect-no AB:\n tap Version\n expect AB:\n check-text\n back");
    // Reopening the screen starts the count again: one tap after the ten shows nothing.
    openOptions();
    play("tap Version\n expect-no AB:");
}

} // namespace
} // namespace qv
