/*
 * Plays in-app purchases through a running game against a simulated store, and checks what is
 * granted, counted, confirmed and shown. Each test reaches the lobby first. Most then call buy,
 * which starts a purchase and answers the store's sheet; tests that must act in between call
 * ShopSystem::Purchase themselves and answer later or not at all. The counters succeeded and
 * failed add up over a whole test, so an expected value is a running total and not the result of
 * the last purchase. Faults and odd orders are armed before the purchase they are meant to hit.
 */
#include "engine/scene/blueprint.h"
#include "engine/ui/text.h"
#include "game/adventure/adventure_system.h"
#include "game/guns/gun_system.h"
#include "game/progress/mission_system.h"
#include "game/shop/popup_ads_remove_forced.h"
#include "game/shop/popup_iap_purchasing.h"
#include "game/shop/shop_widgets.h"
#include "game/squad/unit_manager.h"
#include "game/tables/define.h"
#include "game/ui/ui_system.h"
#include "support/shop_test.h"

#include <gmock/gmock.h>

namespace qv {
namespace {

using testing::IsEmpty;

// Product indexes as ShopSystem takes them. The layouts further down repeat two of them as
// literals, productIdx 0 for GemPile1 and upgradeProductIdx 13 for LuxuryPass, so a renumbering
// has to change those too.
constexpr int GemPile1 = 0, PetCoin1 = 5, RemoveAllAds = 7, VipPass = 12, LuxuryPass = 13, CoreDaily = 14,
              PassExp = 16, GunBundle = 17;

TEST_F(ShopTest, EachKindOfProductIsGrantedOnceAndConfirmed) {
    reachLobby();
    // Balances are compared with these starting values, so the test holds whatever the lobby hands
    // out.
    const int gems = CurrencySystem::Dia(), petCoins = CurrencySystem::PetCoin();

    buy(GemPile1);
    EXPECT_EQ(CurrencySystem::Dia(), gems + 300);
    player().expect("You got 300 gems!");
    buy(PetCoin1);
    EXPECT_EQ(CurrencySystem::PetCoin(), petCoins + 500);

    buy(RemoveAllAds);
    EXPECT_TRUE(ShopSystem::Is_Remove_AD_All());
    EXPECT_TRUE(ShopSystem::IsPurchased(RemoveAllAds));
    player().expect("Thank you!");

    buy(CoreDaily);
    EXPECT_EQ(AdventureSystem::CoreCount_return(static_cast<int>(Core_Type::ALL)), 10);
    EXPECT_FALSE(ShopSystem::IsAvailable(CoreDaily));
    player().expect("You got 10 cores!");

    buy(PassExp);
    EXPECT_EQ(MissionSystem::RewardLv_Safe(), 5);
    // The lower pass comes first so that the next two checks can show it does not switch the
    // luxury flag on as well.
    buy(VipPass);
    EXPECT_TRUE(MissionSystem::is_Vip());
    EXPECT_FALSE(MissionSystem::is_Luxury());
    buy(LuxuryPass);
    EXPECT_TRUE(MissionSystem::is_Luxury());

    // Seven purchases were made above. The success callbacks, the purchase count and the stored
    // transaction ids must agree on that number, and no order may be left waiting for
    // confirmation.
    EXPECT_EQ(succeeded, 7);
    EXPECT_EQ(ShopSystem::PurchaseCount(), 7);
    EXPECT_EQ(shopData().ProcessedTxnIds.size(), 7u);
    EXPECT_THAT(store().unconfirmed(), IsEmpty());

    // Sold out, or owned: refused without a charge and without a second grant.
    ShopSystem::Purchase(CoreDaily, InAppPurchaseLocation::Shop, {}, [this] { ++failed; });
    // No time passes between the call and this check, so a sold-out product has to be refused
    // before Purchase returns.
    EXPECT_EQ(failed, 1);
    ShopSystem::Purchase(RemoveAllAds, InAppPurchaseLocation::Shop, {}, [this] { ++failed; });
    player().wait(1);
    EXPECT_EQ(failed, 2);
    player().expect("Purchase Failed: Already bought");
    EXPECT_EQ(ShopSystem::PurchaseCount(), 7);
}

TEST_F(ShopTest, ACancelAFailureAndAStallChargeNothingAndLeaveTheGameUsable) {
    reachLobby();
    const int gems = CurrencySystem::Dia();

    // The second argument picks another answer on the sheet, the one that cancels. A cancel runs
    // the failure callback but shows no failure message, unlike the declined payment below.
    buy(GemPile1, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(player().shows("Purchase Failed"));

    store().failNext(PurchaseFailureReason::PaymentDeclined);
    // The reason set above supplies the text of the message, while this makes the purchase request
    // itself fail. No sheet is answered here, which is why the test calls Purchase and not buy.
    faults().next("store.purchase", Fault::Fail);
    ShopSystem::Purchase(GemPile1, InAppPurchaseLocation::Shop, {}, [this] { ++failed; });
    player().wait(1);
    EXPECT_EQ(failed, 2);
    player().expect("Purchase Failed: Payment declined");

    // A stalled request gets neither success nor failure, so only the overlay's own time limit can
    // give the screen back to the player.
    faults().next("store.purchase", Fault::Stall);
    ShopSystem::Purchase(
        GemPile1, InAppPurchaseLocation::Shop, [this] { ++succeeded; }, [this] { ++failed; });
    player().wait(1);
    player().expect("Talking to the store");
    player().wait(PopupIapPurchasing::SafetyTimeout);
    EXPECT_FALSE(player().shows("Talking to the store")) << "the overlay gives up";
    // Still 2: when the overlay gives up it runs no callback, because the outcome of the purchase
    // is not known.
    EXPECT_EQ(failed, 2);

    // The held callback of the stalled purchase is replaced by the next one's.
    buy(GemPile1);
    // The stalled purchase added to the same counter, so this would read 2 if its callback had run
    // as well.
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(CurrencySystem::Dia(), gems + 300);
    // Only the last purchase counts; the cancelled, the declined and the stalled one leave no
    // trace here.
    EXPECT_EQ(ShopSystem::PurchaseCount(), 1);
    takeErrors();
}

TEST_F(ShopTest, ThePurchaseStaysCoveredForAPlayerWhoLeftWithTheStoresSheetOpen) {
    reachLobby();
    ShopSystem::Purchase(
        GemPile1, InAppPurchaseLocation::Shop, [this] { ++succeeded; }, [this] { ++failed; });
    // Gives the sheet time to open, so that the player leaves while it waits for an answer.
    player().wait(0.6);
    ASSERT_TRUE(PopupIapPurchasing::IsShown());
    player().away(120);
    player().wait(1);
    EXPECT_TRUE(PopupIapPurchasing::IsShown()) << "the purchase is still under way";
    // The sheet is still open after the two minutes away. Answering it must complete the same
    // purchase, run its original callback and only then take the overlay down.
    answerSheet(0);
    EXPECT_EQ(succeeded, 1);
    EXPECT_FALSE(PopupIapPurchasing::IsShown());
}

TEST_F(ShopTest, TooFewUsableGunSlotsRefuseTheWholeBundle) {
    reachLobby();
    SavedArray<int>& guns = GameRoot::Instance().gunSystem().Owned_Gun_list();
    for (int& gun : guns) gun = 0;
    // Zero leaves a slot empty and -1 takes it out of use. With all the others emptied, count - 2
    // slots remain, which is still fewer than the bundle needs.
    guns[guns.count() - 1] = -1;
    guns[guns.count() - 2] = -1;
    // The reserved slot is for an offer's card, not for the bundle.
    GunSystem::SetReservedSlot(guns.count() - 1);
    const int gems = CurrencySystem::Dia();

    buy(GunBundle);
    player().expect("Make room in your slots first.");
    EXPECT_EQ(CurrencySystem::Dia(), gems) << "the gems ahead of the guns wait too";
    EXPECT_EQ(failed, 1);
    // A transaction id stored here would make the order look paid out when the store delivers it
    // again, so a refused bundle must not record one.
    EXPECT_THAT(shopData().ProcessedTxnIds, IsEmpty());
    ASSERT_EQ(store().unconfirmed().size(), 1u) << "left for the next launch";

    ShopSystem::Purchase(GunBundle, InAppPurchaseLocation::Shop, {}, [this] { ++failed; });
    player().wait(1);
    EXPECT_EQ(failed, 2) << "the store refuses while the first order is unconfirmed";
    player().expect("Purchase Failed: An earlier purchase is still pending");
}

TEST_F(ShopTest, WhatFailsAfterTheGrantDoesNotUndoIt) {
    reachLobby();
    const int gems = CurrencySystem::Dia();
    // The subscription is held in a local for the whole test, so the listener is still attached
    // when buy announces the change. Its exception must not reach the code that grants, records,
    // confirms and reports the purchase.
    const Subscription throwing =
        ShopSystem::OnInAppPurchaseChanged.subscribe([] { fail("a broken listener"); });
    buy(GemPile1);
    EXPECT_EQ(CurrencySystem::Dia(), gems + 300);
    EXPECT_EQ(succeeded, 1);
    EXPECT_THAT(store().unconfirmed(), IsEmpty());
    EXPECT_EQ(shopData().ProcessedTxnIds.size(), 1u);
}

TEST_F(ShopTest, AnOrderOfAnotherProductLeavesTheWaitingPurchaseAlone) {
    reachLobby();
    // Holds each completion back for three seconds, which leaves the gem order under way while the
    // second purchase is started.
    faults().delay("store.complete", 3);
    int firstSucceeded = 0, secondSucceeded = 0;
    ShopSystem::Purchase(GemPile1, InAppPurchaseLocation::Shop, [&] { ++firstSucceeded; });
    answerSheet();
    // This call replaces the callbacks that were waiting for the gems. When the gem order then
    // completes, it must be matched by its product and not be taken as the answer to this
    // purchase.
    ShopSystem::Purchase(RemoveAllAds, InAppPurchaseLocation::Popup, [&] { ++secondSucceeded; });
    player().wait(0.6);
    player().tap("Choice0");
    player().wait(1);
    EXPECT_EQ(secondSucceeded, 0) << "the gems were completed under the ad removal's purchase";
    player().wait(3);
    EXPECT_EQ(firstSucceeded, 0) << "its hand-over was replaced";
    EXPECT_EQ(secondSucceeded, 1);
    EXPECT_TRUE(ShopSystem::Is_Remove_AD_All());
    // Both orders are granted and counted, although only the second still had a callback to run.
    EXPECT_EQ(ShopSystem::PurchaseCount(), 2);
}

} // namespace
} // namespace qv

namespace qv {
namespace {

TEST_F(ShopTest, TheShopPageShowsPricesOwnershipAndCooldownsAsTheyChange) {
    reachLobby();
    play("tap Shop \n wait 1");
    EXPECT_TRUE(Unit_manager::is_Shoot_Mute) << "the squad fights quietly behind the shop";
    player().expect("$0.99");
    player().expect("$4.99");
    for (const char* sign : {"₩", "¥", "€", "£"})
        EXPECT_FALSE(player().shows(sign)) << "every price is in the one currency of the region: " << sign;

    // Scrolls the page until the CoreDaily card can be tapped.
    play("swipe 0 -300 0 500 1 \n swipe 0 -300 0 500 1");
    play("tap CoreDaily/Buy \n wait 0.6 \n tap Choice0 \n wait 1.5");
    // The one-day cooldown has been running for a moment, so it reads just under 24 hours. The
    // seconds are left out because they depend on the timing of the run.
    player().expect("23h 59m");
    player().expect("0/1");
    // Copied into a string of its own, since the label's text changes during the wait.
    const std::string before(player().visible("CoreDaily/SoldOut/Wait/Remain").require<Text>().value());
    player().wait(2);
    EXPECT_NE(player().visible("CoreDaily/SoldOut/Wait/Remain").require<Text>().value(), before)
        << "it counts down";
    // 86400 seconds are one full day, enough to pass the rest of the cooldown. The wait lets the
    // open page notice it without being reopened.
    play("shift-clock 86400 \n wait 2");
    EXPECT_EQ(player().findVisible("CoreDaily/SoldOut"), nullptr) << "back on sale a day later";
    player().expect("1/1");

    play("tap NoAds/Buy \n wait 0.6 \n tap Choice0 \n wait 1.5");
    EXPECT_NE(player().findVisible("NoAds/Owned"), nullptr);
    EXPECT_EQ(player().findVisible("NoAds/Buy"), nullptr);

    play("tap Close \n wait 1");
    EXPECT_FALSE(Unit_manager::is_Shoot_Mute);
}

} // namespace
} // namespace qv

namespace qv {
namespace {

TEST_F(ShopTest, OrdersTheStoreGetsWrongGrantNothingTwice) {
    reachLobby();
    const int gems = CurrencySystem::Dia();

    // Applies to the next order alone, so each odd order is set up right before the purchase it
    // belongs to.
    store().nextOrder(OrderFault::EmptyCart);
    buy(GemPile1);
    EXPECT_EQ(failed, 1);
    EXPECT_THAT(store().unconfirmed(), IsEmpty()) << "an order without a product is confirmed and dropped";

    faults().next("store.purchase", Fault::AnswerTwice);
    buy(GemPile1);
    // An unreadable receipt does not block the grant; the total of 900 below includes this order's
    // 300.
    store().nextOrder(OrderFault::BrokenReceipt);
    buy(GemPile1);
    store().nextOrder(OrderFault::DuplicateTransaction);
    buy(GemPile1);
    player().wait(1);
    // Three purchases at 300 each make 900: the one answered twice, the one with the broken
    // receipt and the one delivered twice. The empty order before them added nothing.
    EXPECT_EQ(CurrencySystem::Dia(), gems + 900)
        << "the second answer, and the transaction delivered again, pay nothing";
    EXPECT_EQ(succeeded, 3);
    EXPECT_THAT(store().unconfirmed(), IsEmpty());

    store().nextOrder(OrderFault::UnknownProduct);
    buy(GemPile1);
    EXPECT_EQ(failed, 1) << "an order of another product is not the answer to this purchase";
    EXPECT_EQ(store().unconfirmed().size(), 1u) << "kept for a later version that knows the product";

    store().nextOrder(OrderFault::Disconnect);
    ShopSystem::Purchase(PetCoin1, InAppPurchaseLocation::Shop, {}, [this] { ++failed; });
    player().wait(1);
    EXPECT_EQ(failed, 2);
    player().expect("The store has been disconnected.");
    // Gives the store time to reconnect before the next purchase.
    player().wait(2);
    buy(PetCoin1);
    // Three gem purchases and this one. The order of an unknown product ran neither callback, so
    // it is missing from both totals.
    EXPECT_EQ(succeeded, 4) << "the store comes back";
    EXPECT_EQ(CurrencySystem::Dia(), gems + 900);
}

TEST_F(ShopTest, TheStoreSwitchOffRefusesWithAToastAndAnUnreadableOneDoesNot) {
    reachLobby();
    // Changes the loaded table directly, so the switch takes effect without a restart.
    Define::get().setCell("inapp_active", "value", "0");
    ShopSystem::Purchase(GemPile1, InAppPurchaseLocation::Shop, {}, [this] { ++failed; });
    EXPECT_EQ(failed, 1);
    player().expect("The store is not available right now.");
    // This text is not a number. A value that cannot be read must leave the store open, so that a
    // slip in the table does not stop sales.
    Define::get().setCell("inapp_active", "value", "off");
    buy(GemPile1);
    EXPECT_EQ(succeeded, 1);
}

} // namespace
} // namespace qv

namespace qv {
namespace {

TEST_F(ShopTest, PriceLabelsAreFoundByTheirTextAndTheVipWidgetOffersTheUpgradeToItsOwner) {
    reachLobby();
    // Builds a layout under the running game's UI root and activates it, so the widgets in it
    // start up as they would on a real screen.
    const auto make = [](std::string_view xml) -> Node& {
        Node& node = Blueprint::compile(xml, "test.xml").build(*GameRoot::Instance().MainUITrans);
        node.setActive(true);
        return node;
    };
    const auto text = [](Node& root, std::string_view name) {
        return std::string(root.find(name)->require<Text>().value());
    };

    // The panel names no label; it has to find price texts by their look. The dash and the pound
    // price, even with its leading space, are replaced, while an ordinary word stays.
    Node& card = make(R"(<Node name="Card"><Dia_Purchase_Panel productIdx="0"/>
        <Text name="Dash" text="-"/><Text name="Pound" text=" £9"/><Text name="Word" text="Buy"/></Node>)");
    EXPECT_EQ(text(card, "Dash"), "$0.99");
    EXPECT_EQ(text(card, "Pound"), "$0.99");
    EXPECT_EQ(text(card, "Word"), "Buy");

    Node& vip = make(R"(<Node name="Vip"><VIP_Purchase_Ingame upgradeProductIdx="13" Price_txt="Price"/>
        <Text name="Price" text="-"/></Node>)");
    EXPECT_EQ(text(vip, "Price"), "$4.99");
    MissionSystem::set_is_Vip(true);
    // Setting the flag does not announce anything by itself. The widget picks up the new state
    // from this event and moves from the first pass's price to that of the upgrade.
    ShopSystem::OnInAppPurchaseChanged.raise();
    EXPECT_EQ(text(vip, "Price"), "$9.99");
    // Must buy what the label now shows. The sheet naming the Luxury Pass proves that the widget
    // switched its product and not just its text.
    vip.require<VIP_Purchase_Ingame>().Purchase();
    player().wait(0.6);
    player().expect("Luxury Pass");
    player().tap("Choice0");
    player().wait(1.5);
    EXPECT_TRUE(MissionSystem::is_Luxury());
}

} // namespace
} // namespace qv

namespace qv {
namespace {

TEST_F(ShopTest, TheForcedAdsOfferOpensOnAskAndShowsWhenEitherRemovalIsOwned) {
    reachLobby();
    PopupAdsRemoveForced::SetShown(true);
    player().wait(1);
    player().expect("$4.99");
    play("check-text");
    // Grants the product by its store id without a purchase or a sheet. The popup is open at this
    // moment and has to swap its button for the owned mark on its own.
    ASSERT_TRUE(shop().ApplyPurchase("quarvell_remove_all_ads"));
    EXPECT_NE(player().findVisible("Panel/Body/Owned"), nullptr);
    EXPECT_EQ(player().findVisible("Panel/Body/Buy"), nullptr);
    PopupAdsRemoveForced::SetShown(false);
    player().wait(1);
    EXPECT_FALSE(ui().isOpen<PopupAdsRemoveForced>());
}

} // namespace
} // namespace qv

namespace qv {
namespace {

TEST_F(ShopTest, AStoreThatAnswersACompletionTwiceGrantsOnce) {
    reachLobby();
    const int gems = CurrencySystem::Dia();
    // Here the completion is repeated, a later step than the purchase answer doubled in the test
    // of wrong orders, so the same transaction arrives twice after the sheet was answered once.
    faults().next("store.complete", Fault::AnswerTwice);
    buy(GemPile1);
    // Lets the second answer arrive before the totals are checked.
    player().wait(1);
    EXPECT_EQ(CurrencySystem::Dia(), gems + 300);
    EXPECT_EQ(ShopSystem::PurchaseCount(), 1);
    EXPECT_EQ(succeeded, 1);
    EXPECT_THAT(store().unconfirmed(), IsEmpty());
}

} // namespace
} // namespace qv
