#include "game/rebirth/rebirth_system.h"
#include "game/shop/popup_ads_remove_forced.h"
#include "support/shop_test.h"

namespace qv {
namespace {

// The screens that no script reaches by taps alone, in every language and shape.
class ShopScreens : public ShopTest, public testing::WithParamInterface<std::tuple<const char*, Vec2>> {
protected:
    ShopScreens() {
        options.device.language = std::get<0>(GetParam());
        options.size = std::get<1>(GetParam());
    }
};

TEST_P(ShopScreens, FitWithTheirPrices) {
    playEarlierLaunch("stage 12 1");
    reachLobby();
    PopupAdsRemoveForced::SetShown(true);
    play("wait 1 \n expect $4.99 \n check-text");
    PopupAdsRemoveForced::SetShown(false);

    RebirthSystem::Data().UpgradeRebirthUseCount = RebirthSystem::UpgradeRebirth_DailyLimit_return();
    play("wait 1 \n tap Rebirth \n wait 1 \n expect ₩2,500 \n check-text");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShopScreens,
                         testing::Combine(testing::Values("en", "ko", "ja"),
                                          testing::Values(Vec2(540, 1260), Vec2(540, 960), Vec2(720, 960))));

} // namespace
} // namespace qv
