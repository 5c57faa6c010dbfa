/*
 * Opens the forced ads offer and the boosted rebirth, and checks their prices and the fit of their
 * texts. Three languages and three screen sizes make nine runs.
 */
#include "game/rebirth/rebirth_system.h"
#include "game/shop/popup_ads_remove_forced.h"
#include "support/shop_test.h"

namespace qv {
namespace {

// The screens that no script reaches by taps alone, in every language and shape.
class ShopScreens : public ShopTest, public testing::WithParamInterface<std::tuple<const char*, Vec2>> {
protected:
    // Language and size are set in the constructor because they have to be in place before the
    // test body launches the game.
    ShopScreens() {
        options.device.language = std::get<0>(GetParam());
        options.size = std::get<1>(GetParam());
    }
};

TEST_P(ShopScreens, FitWithTheirPricesInTheRegionsCurrency) {
    // The forced ads offer's price, then the boosted rebirth's.
    const std::map<std::string, std::pair<const char*, const char*>> prices = {
        {"en", {"$4.99", "$1.99"}}, {"ko", {"₩6,500", "₩2,500"}}, {"ja", {"¥800", "¥300"}}};
    const auto [offer, rebirth] = prices.at(std::get<0>(GetParam()));
    playEarlierLaunch("stage 12 1");
    reachLobby();
    PopupAdsRemoveForced::SetShown(true);
    play(fmt::format("wait 1 \n expect {} \n check-text", offer));
    PopupAdsRemoveForced::SetShown(false);

    // With the day's uses at their limit, the rebirth screen has to show the store price that the
    // script looks for.
    RebirthSystem::Data().UpgradeRebirthUseCount = RebirthSystem::UpgradeRebirth_DailyLimit_return();
    play(fmt::format("wait 1 \n tap Rebirth \n wait 1 \n expect {} \n check-text", rebirth));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShopScreens,
                         testing::Combine(testing::Values("en", "ko", "ja"),
                                          testing::Values(Vec2(540, 1260), Vec2(540, 960), Vec2(720, 960))));

} // namespace
} // namespace qv
