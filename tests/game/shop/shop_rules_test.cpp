/*
 * Checks the shop's text rules by calling them directly, without a running game or store: price
 * clean-up, recognising price labels, cooldown texts, place names and UTF-8 repair. The tests
 * share no state and can run in any order.
 */
#include "base/utf8.h"
#include "game/shop/in_app_purchase_manager.h"
#include "game/shop/product_price_binder.h"
#include "game/shop/shop_widgets.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ShopRules, StorePricesGetTheirCurrencySignInFront) {
    // Wide and small forms of a sign are turned into the usual one, and a price that already holds
    // a sign is left alone. A currency without a known sign gets its code and a space, while an
    // empty price or code adds nothing. The last literal is split because a hex escape would
    // otherwise take the 5 as another digit.
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"\uFFE61,200", "KRW"}, "₩1,200"},
        {{"1.99", "USD"}, "$1.99"},
        {{"US$1.99", "USD"}, "US$1.99"},
        {{"1,99 €", "EUR"}, "1,99 €"},
        {{"1,200", ""}, "1,200"},
        {{"35.00", "THB"}, "THB 35.00"},
        {{"\uFFE5480", "JPY"}, "¥480"},
        {{"\uFE692", "USD"}, "$2"},
        {{"", "USD"}, ""},
        {{"1,200", "KRW"}, "₩1,200"},
        {{"\xff"
          "5",
          "USD"},
         "$\uFFFD5"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(InAppPurchaseManager::NormalisePrice(input.first, input.second), expected) << input.first;
}

TEST(ShopRules, APriceLabelIsADashOrStartsWithACurrencySign) {
    // Spaces around the text are ignored, and a dash counts only when it stands alone.
    for (const char* label : {"-", " - ", "$0.99", "¥480", "₩1,200", "€5", "£3"})
        EXPECT_TRUE(ProductPriceBinder::IsPriceLabel(label)) << label;
    // The sign must come first, so US$1 fails on its U, and the cent sign is not among those
    // accepted.
    for (const char* label : {"", "Buy", "1,200", "US$1", "--", "x2", "¢5"})
        EXPECT_FALSE(ProductPriceBinder::IsPriceLabel(label)) << label;
}

TEST(ShopRules, ACooldownReadsInItsLargestUnit) {
    const auto seconds = [](double s) { return Core_Purchase_Panel::FormatRemain(TimeSpan::fromSeconds(s)); };
    EXPECT_EQ(seconds(45), "45s");
    EXPECT_EQ(seconds(5 * 60 + 3), "5m 3s");
    EXPECT_EQ(seconds(86399), "23h 59m 59s");
    // Hours are the largest unit: seven days are 7 * 24 = 168 hours. Smaller units stay visible
    // even at zero, and a negative time reads as 0s.
    EXPECT_EQ(seconds(7 * 86400), "168h 0m 0s");
    EXPECT_EQ(seconds(-5), "0s");
}

TEST(ShopRules, EachPlaceHasItsText) {
    using enum InAppPurchaseLocation;
    // The last value, 42, matches no enumerator and must fall back to the shop's text.
    const std::pair<InAppPurchaseLocation, const char*> cases[] = {{None, "store"},
                                                                   {Shop, "store"},
                                                                   {Popup, "popup"},
                                                                   {BannerReward, "banner_reward"},
                                                                   {StepUpBanner, "banner_weapon"},
                                                                   {StepUpHud, "hud"},
                                                                   {WeeklyShopHud, "hud"},
                                                                   {PlusPackBanner, "banner_enter"},
                                                                   {InAppPurchaseLocation{42}, "store"}};
    for (const auto& [location, text] : cases) EXPECT_EQ(ToPlaceString(location), text);
}

TEST(ShopRules, BrokenUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(decodeUtf8("a\xc3\xa9"), U"a\u00e9");
    // Each broken sequence here becomes one replacement character, however many bytes it has, and
    // reading goes on behind it, as the kept exclamation mark shows.
    EXPECT_EQ(decodeUtf8("\xc0\xaf!"), U"\uFFFD!") << "overlong";
    EXPECT_EQ(decodeUtf8("\xed\xa0\x80"), U"\uFFFD") << "surrogate";
    EXPECT_EQ(decodeUtf8("\xe2\x82"), U"\uFFFD") << "cut short";
    EXPECT_EQ(encodeUtf8(U"₩\U0001F431"), "₩\U0001F431");
}

} // namespace
} // namespace qv
