/*
 * Takes a purchase from the shop to the platform store and brings the paid order back as a reward.
 * A new grant is applied, saved and then confirmed, so the store keeps the order until the reward
 * is on disk. If that save fails, the order waits in `_unsaved` and onUpdate confirms it after a
 * later write. `_pending` links the waiting buyer to an order by product id, while the processed
 * marks, `_inflightTxns` and `_unsaved` recognise a transaction that is delivered again. Orders
 * that arrive before MarkSaveLoaded are held and replayed by it.
 */
#include "game/shop/in_app_purchase_manager.h"

#include "base/parse.h"
#include "base/utf8.h"
#include "engine/text/unicode.h"
#include "game/ads/admob.h"
#include "game/boot/game_root.h"
#include "game/boot/gamemanager.h"
#include "game/online/apps_flyer_init.h"
#include "game/online/firebase_manager.h"
#include "game/online/report_records.h"
#include "game/save/user_data_system.h"
#include "game/shop/popup_iap_purchasing.h"
#include "game/sound/sound_manager.h"
#include "game/tables/localize.h"
#include "game/tables/shop_tables.h"
#include "game/ui/popup_toast.h"
#include "services/services.h"
#include "services/social_sdk.h"

#include <fmt/format.h>

#include <memory>

namespace qv {
namespace {

constexpr std::pair<std::string_view, std::string_view> IsoToSymbol[] = {
    {"USD", "$"}, {"KRW", "₩"}, {"JPY", "¥"}, {"EUR", "€"}, {"GBP", "£"}};

// Full-width and small forms of the signs, by code point.
constexpr std::pair<char32_t, char32_t> CurrencySymbolReplacements[] = {
    {0xFFE6, 0x20A9}, {0xFFE5, 0x00A5}, {0xFFE1, 0x00A3}, {0xFFE0, 0x00A2}, {0xFF04, '$'}, {0xFE69, '$'}};

// A toast that throws is logged and dropped, so the purchase code that called this still goes on
// to answer its buyer.
void SafeAlert(const std::string& text) {
    try {
        PopupToast::Alert(text);
    } catch (const std::exception& error) {
        logWarning("[IAP] SafeAlert skipped: {} ({})", text, error.what());
    }
}

void showOverlay(bool show) {
    try {
        PopupIapPurchasing::SetShown(show);
    } catch (const std::exception& error) {
        logWarning("[IAP] {} panel failed: {}", show ? "Show" : "Hide", error.what());
    }
}

// Wraps one side effect, so that its failure neither stops the steps after it nor reaches the
// purchase code.
template <class Action>
void guardedStep(std::string_view warning, Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        logWarning("{}: {}", warning, error.what());
    }
}

// An order stands for the first product in its cart; an empty cart gives an empty id, which the
// callers treat as no product.
std::string firstItem(const StoreOrder& order) {
    return order.cart.empty() ? std::string() : order.cart.front();
}

// A product without a row in the table counts as consumable, so its order goes to Complete and not
// through the ownership checks.
bool isConsumable(const std::string& productId) {
    const ShopProductData* row = ShopSystem::GetProductRow(productId);
    return !row || row->product_type != ShopSystem::ProductTypeNonConsumable;
}

ShopSystem& shop() {
    return GameRoot::Instance().shopSystem();
}

// Compares whole code points, because most of these signs take more than one byte in UTF-8.
bool isSymbol(char32_t c) {
    for (char32_t symbol : decodeUtf8(InAppPurchaseManager::CurrencySymbols))
        if (c == symbol) return true;
    return false;
}

} // namespace

REGISTER_COMPONENT(InAppPurchaseManager)

InAppPurchaseManager& InAppPurchaseManager::Create(Node& root) {
    auto& manager = root.addChild("InAppPurchaseManager").add<InAppPurchaseManager>();
    manager.connect();
    return manager;
}

Store& InAppPurchaseManager::store() const {
    return *services().store;
}

void InAppPurchaseManager::connect() {
    Store& store = this->store();
    keep(store.productsFetched.subscribe([this](const std::vector<StoreProduct>&) { OnProductsFetched(); }));
    keep(store.purchasePending.subscribe([this](const StoreOrder& order) { OnPurchasePending(order); }));
    keep(store.purchaseFailed.subscribe(
        [this](const StoreOrder& order, PurchaseFailureReason reason) { OnPurchaseFailed(order, reason); }));
    keep(store.disconnected.subscribe([this] { OnStoreDisconnected(); }));
    keep(store.purchasesFetched.subscribe(
        [this](const std::vector<StoreOrder>& orders) { OnPurchasesFetched(orders); }));

    std::vector<StoreProductDefinition> products;
    if (const ShopProduct* table = ShopProduct::Resolve())
        for (const ShopProductData& row : table->DataList)
            if (!row.product_id.empty())
                products.push_back(
                    {row.product_id, row.product_type != ShopSystem::ProductTypeNonConsumable});
    // Comes after the subscriptions above, so that nothing the store announces while connecting is
    // missed.
    store.connect(products);
}

void InAppPurchaseManager::onDestroy() {
    // Checked so that a manager going away does not clear the entry of another that has taken its
    // place.
    if (instance == this) instance = nullptr;
}

// The callback is taken out before it runs, so it cannot run twice and may itself start a new
// purchase. The rest of `_pending` stays: a later order for the same product is still reported
// with its location and index.
void InAppPurchaseManager::finish(Result result) {
    finish(std::exchange(_pending.onComplete, {}), result);
}

void InAppPurchaseManager::finish(std::function<void(Result)> callback, Result result) {
    // An empty callback is normal: the buyer may have been answered already, or nobody is waiting
    // for the order.
    if (!callback) return;
    try {
        callback(result);
    } catch (const std::exception& error) {
        logError("[IAP] purchase callback failed: {}", error.what());
    }
}

void InAppPurchaseManager::BuyProductID(const std::string& productId, int productIdx,
                                        InAppPurchaseLocation location,
                                        std::function<void(Result)> onComplete) {
    // Stored before anything can fail, so that the exits below reach this caller through finish.
    // An earlier callback that is still waiting is dropped without being called.
    _pending = {std::move(onComplete), location, productIdx, productId};
    if (!IsInitialized()) {
        SafeAlert(localize("Alarm_StoreConnectFail"));
        return finish(Result::Failed);
    }
    guardedStep("[AppsFlyer] m_purchase_popup log failed",
                [&] { AppsFlyerInit::SendLog_PurchasePopup(productIdx, ToPlaceString(location)); });
    showOverlay(true);
    // Set before the store is called, since the order may come back while purchase() is still
    // running.
    _activePurchaseProductId = productId;
    try {
        store().purchase(productId);
    } catch (const std::exception& error) {
        showOverlay(false);
        logError("[IAP] PurchaseProduct failed: {}", error.what());
        SafeAlert("Purchase Failed");
        finish(Result::Failed);
    }
}

// Decides what an arriving order deserves: to be held, confirmed without a reward, restored or
// granted. The checks build on each other, so their order matters.
void InAppPurchaseManager::OnPurchasePending(const StoreOrder& order) {
    // The transactions already processed are known from the save, so before it has loaded a
    // repeated order could not be told from a new one.
    if (!_saveLoaded) {
        _deferredOrders.push_back(order);
        logInfo("[IAP] holding the order {} until the save has loaded", order.transactionId);
        return;
    }
    try {
        const std::string id = firstItem(order);
        // Without a product there is nothing to grant; the order is confirmed to be rid of it, and
        // a waiting buyer is told of failure.
        if (id.empty()) {
            showOverlay(false);
            store().confirm(order);
            return finish(Result::Failed);
        }
        const std::string& txn = order.transactionId;
        // Granted in this run and not yet on disk: confirmed once a save holds it, not before.
        if (!txn.empty() && std::ranges::count(_unsaved, txn, [](const Unsaved& grant) {
                                return grant.order.transactionId;
                            }) > 0) {
            showOverlay(false);
            logInfo("[IAP] the transaction {} came again and waits for a save that holds its grant", txn);
            return;
        }
        // Has to follow the check of `_unsaved`: a grant waiting there is already marked as
        // processed and would be confirmed here with no save holding it.
        if (!txn.empty() && shop().IsProcessedTxn(txn)) {
            showOverlay(false);
            store().confirm(order);
            logInfo("[IAP] the transaction {} came again and was confirmed without a reward", txn);
            return;
        }
        // The overlay is left up, because the completion already under way takes it down.
        if (!txn.empty() && _inflightTxns.contains(txn)) {
            logInfo("[IAP] the transaction {} is still being completed", txn);
            return;
        }
        // Reading the id also clears it, so it vouches for one order at most.
        const bool justBought = id == std::exchange(_activePurchaseProductId, {});

        // Consumables are granted on every new transaction. Any other product takes this short way
        // only when it was bought just now and no restore is running.
        if (isConsumable(id) || (!_isRestoring && justBought)) return Complete(order, id);
        if (shop().AlreadyOwned(id)) {
            showOverlay(false);
            // Applied again although it is owned, then confirmed without a purchase count or a
            // report.
            shop().ApplyNonConsumable(id);
            store().confirm(order);
            logInfo("[IAP] '{}' is owned already: confirmed", id);
            return;
        }
        if (_isRestoring) {
            showOverlay(false);
            shop().ApplyNonConsumable(id);
            // The empty callback and the false flag mark this as a restore: nobody is answered,
            // and no purchase is reported even if the confirm has to wait for a later save.
            if (saveBeforeConfirming(order, {{}, InAppPurchaseLocation::None, 0, id}, false))
                store().confirm(order);
            logInfo("[IAP] '{}' restored", id);
            return;
        }
        // Reached by a product that is not owned and was not asked for just now, such as one paid
        // for in an earlier run; it is granted like a purchase.
        Complete(order, id);
    } catch (const std::exception& error) {
        showOverlay(false);
        logError("[IAP] OnPurchasePending crashed safely: {}", error.what());
        finish(Result::Failed);
    }
}

void InAppPurchaseManager::Complete(const StoreOrder& order, const std::string& productId) {
    const std::string txn = order.transactionId;
    // Noted before the store is asked, because its answer may come inside the call, and the erase
    // must find the entry.
    if (!txn.empty()) _inflightTxns.insert(txn);
    // A store may answer twice; the second answer would grant the order again.
    store().completePurchase(
        order, [self = Ref(this), order, productId, txn, answered = std::make_shared<bool>(false)] {
            // The manager may be gone by the time the store answers. The flag is shared because a
            // copied callback must still see that the first answer has come.
            if (!self || std::exchange(*answered, true)) return;
            try {
                self->CompletePurchaseSuccess(order, productId);
            } catch (const std::exception& error) {
                logError("[IAP] completing '{}' failed: {}", productId, error.what());
            }
            // Outside the try, so that a failed completion does not block the same transaction
            // when it is delivered again.
            self->_inflightTxns.erase(txn);
        });
}

void InAppPurchaseManager::CompletePurchaseSuccess(const StoreOrder& order, const std::string& productId) {
    showOverlay(false);
    const std::string& txn = order.transactionId;
    logInfo("[IAP] completing '{}' ({})", productId, txn);
    shop().MarkProcessed(txn);
    if (!shop().ApplyPurchase(productId)) {
        // With the mark left in place, the next delivery would be confirmed as processed and the
        // player would get nothing. The order stays unconfirmed here for the same reason.
        shop().UnmarkProcessed(txn);
        logWarning("[IAP] Reward apply failed for '{}'. Will retry on next launch.", productId);
        // Only the purchase that this order answers hears of it.
        if (productId == _pending.productId) finish(Result::Failed);
        return;
    }

    // An order delivered again is not the one the player is waiting for, unless it is the same product.
    Held reported{{}, InAppPurchaseLocation::None, 0, productId};
    // Takes the buyer's callback, location and index together and leaves `_pending` empty. An
    // order for another product leaves them for the purchase that is still waiting.
    if (productId == _pending.productId) reported = std::exchange(_pending, {});

    // The rewards, the transaction's mark and the count go to disk in one write, before the store hears.
    ShopSystem::setPurchaseCount(ShopSystem::PurchaseCount() + 1);
    // Split from the rest because `reported` may be kept in `_unsaved` for later, while the buyer
    // is answered now, whether or not the save worked.
    auto onComplete = std::exchange(reported.onComplete, {});
    if (saveBeforeConfirming(order, reported, true)) {
        logInfo("[IAP] saved the grant of '{}', confirming {}", productId, txn);
        confirmGrant(order, reported, true);
    }
    // The player has what was bought, and keeps it: should this run end before a save works, the store
    // delivers the order again.
    finish(std::move(onComplete), Result::Success);
}

bool InAppPurchaseManager::saveBeforeConfirming(const StoreOrder& order, const Held& reported,
                                                bool purchased) {
    if (Gamemanager::SaveGameNow()) return true;
    logWarning("[IAP] the grant of '{}' could not be saved; {} is confirmed once a save works",
               reported.productId, order.transactionId);
    // The grant is already in memory when this number is taken, so a write made after it holds the
    // grant. onUpdate compares against it.
    _unsaved.push_back({order, reported, purchased, Gamemanager::UserData().lastSnapshot()});
    return false;
}

void InAppPurchaseManager::confirmGrant(const StoreOrder& order, const Held& reported, bool purchased) {
    store().confirm(order);
    if (purchased) reportPurchase(order, reported.productId, reported);
}

// Confirms the grants whose save failed at first, as soon as any later save has been written,
// whoever asked for it.
void InAppPurchaseManager::onUpdate() {
    if (_unsaved.empty()) return;
    const UserDataSystem& saves = Gamemanager::UserData();
    std::vector<Unsaved> saved;
    // Finished grants are moved to a list of their own first, so `_unsaved` is not being walked
    // while the store and the reports run.
    std::erase_if(_unsaved, [&](Unsaved& grant) {
        if (!saves.writtenAfter(grant.snapshot)) return false;
        saved.push_back(std::move(grant));
        return true;
    });
    for (Unsaved& grant : saved) {
        logInfo("[IAP] a later save holds the grant of '{}', confirming {}", grant.reported.productId,
                grant.order.transactionId);
        // Guarded one by one, so a confirm that throws does not hold up the grants behind it.
        guardedStep("[IAP] a late confirm failed",
                    [&] { confirmGrant(grant.order, grant.reported, grant.purchased); });
    }
}

void InAppPurchaseManager::reportPurchase(const StoreOrder& order, const std::string& productId,
                                          const Held& reported) {
    const StoreProduct* product = store().product(productId);
    const bool priced = product && product->hasMetadata();
    // A product without metadata, or with a price that cannot be parsed, counts as 0. Without
    // metadata the currency falls back to "KRW"; Facebook and Firebase then get no event, while
    // AppsFlyer is still sent the 0.
    const double value = priced ? parseDouble(product->decimalPrice).value_or(0) : 0;
    const std::string currency =
        priced && !product->isoCurrencyCode.empty() ? product->isoCurrencyCode : "KRW";
    const std::string place = ToPlaceString(reported.location);

    // Each report has its own guard, so a service that throws does not keep the others from
    // hearing of the purchase.
    guardedStep("[IAP] post-confirm side-effect failed", [] { Sound_manager::PlaySfx(SfxType::Purchase); });
    guardedStep("[Facebook] log failed", [&] {
        SocialSdk& social = *services().social;
        if (!social.isInitialized())
            return logWarning("[Facebook] SDK not initialized, skipping purchase log");
        if (!priced) return;
        // The amount and the "value" text are both made from this float, so the two agree within
        // the event.
        const float single = static_cast<float>(value);
        social.logAppEvent("fb_mobile_purchase", single,
                           {{"content_type", "product"},
                            {"content_id", productId},
                            {"value", fmt::format("{}", single)},
                            {"currency", currency}});
        logInfo("[Facebook] Purchase logged: {}, {} {}", productId, single, currency);
    });
    guardedStep("[Firebase] log failed", [&] {
        if (!FirebaseManager::IsReady) return logWarning("[Firebase] not ready, skipping purchase log");
        if (!priced) return;
        FirebaseManager::report("purchase", {{"currency", currency},
                                             {"value", value},
                                             {"transaction_id", order.transactionId},
                                             {"item_id", productId}});
        logInfo("[Firebase] Purchase logged: {}, {} {}", productId, value, currency);
    });
    guardedStep("[AppsFlyer] log failed", [&] {
        const PurchasedProduct bought{productId, currency, value};
        AppsFlyerInit::SendLog_AfPurchase(bought, {order.receipt, order.transactionId}, place,
                                          reported.productIdx);
    });
    guardedStep("[AppsFlyer] m_purchase_inapp log failed",
                [&] { AppsFlyerInit::SendLog_PurchaseInapp(reported.productIdx, place); });
}

void InAppPurchaseManager::OnPurchaseFailed(const StoreOrder& order, PurchaseFailureReason reason) {
    try {
        showOverlay(false);
        const std::string id = firstItem(order);
        // Cancelling is the player's own choice and needs no alert, but the waiting purchase still
        // ends as failed.
        if (reason == PurchaseFailureReason::UserCancelled)
            logInfo("[IAP] the player cancelled '{}'", id);
        else
            SafeAlert("Purchase Failed: " + localize(std::string("Store_") + nameOf(reason)));
        finish(Result::Failed);
    } catch (const std::exception& error) {
        showOverlay(false);
        logError("[IAP] OnPurchaseFailed crashed safely: {}", error.what());
        // Answers the buyer when putting the alert together threw before the finish above. A
        // callback that has already run is not run again.
        finish(Result::Failed);
    }
}

void InAppPurchaseManager::OnStoreDisconnected() {
    _connected = false;
    showOverlay(false);
    SafeAlert("The store has been disconnected.");
    // A purchase still waiting is answered now, so its caller is not left without a result.
    finish(Result::Failed);
}

void InAppPurchaseManager::OnProductsFetched() {
    // Set before the event, so that a listener asking IsInitialized gets true.
    _productsFetched = _connected = true;
    try {
        OnProductsReady.raise();
    } catch (const std::exception& error) {
        logError("[IAP] a listener of the products failed: {}", error.what());
    }
    // Kept apart from the listeners' try, so a failing listener does not stop the owned purchases
    // from being fetched.
    try {
        store().fetchPurchases();
    } catch (const std::exception& error) {
        logError("[IAP] FetchPurchases failed: {}", error.what());
    }
}

void InAppPurchaseManager::OnPurchasesFetched(const std::vector<StoreOrder>& orders) {
    // During a restore the handler made in Restore takes the same list, and it also counts what
    // came back.
    if (_isRestoring) return;
    if (!_saveLoaded) {
        // Each list replaces the one held before it, so the latest is the one replayed.
        _deferredFetchedOrders = orders;
        logInfo("[IAP] holding the owned purchases until the save has loaded");
        return;
    }
    try {
        for (const StoreOrder& order : orders) {
            // The inner guard lets the remaining products be applied when one of them fails.
            try {
                if (const std::string id = firstItem(order); !id.empty()) shop().ApplyNonConsumable(id);
            } catch (const std::exception& error) {
                logError("[IAP] OnPurchasesFetched item failed: {}", error.what());
            }
        }
    } catch (const std::exception& error) {
        logError("[IAP] OnPurchasesFetched failed: {}", error.what());
    }
}

void InAppPurchaseManager::MarkSaveLoaded() {
    if (InAppPurchaseManager* manager = instance.get()) {
        // Set before the replays, or the handlers would put the same orders straight back on hold.
        manager->_saveLoaded = true;
        if (auto held = std::exchange(manager->_deferredFetchedOrders, std::nullopt)) {
            logInfo("[IAP] replaying the owned purchases");
            manager->OnPurchasesFetched(*held);
        }
        // Taken out of the member before the loop, so the replay walks a list that the handlers do
        // not touch. The owned purchases have been applied by then.
        const std::vector<StoreOrder> held = std::exchange(manager->_deferredOrders, {});
        if (!held.empty()) logInfo("[IAP] replaying {} held orders", held.size());
        for (const StoreOrder& order : held) manager->OnPurchasePending(order);
    }
    // Outside the branch, so the ads hear of the loaded save even when there is no manager.
    if (Admob::instance) Admob::instance->OnSaveDataLoaded();
}

void InAppPurchaseManager::RestorePurchases(const Callback& onSuccess, const Callback& onFail,
                                            const Callback& onNothing) {
    if (!instance || !instance->IsInitialized()) {
        if (onFail) onFail();
        return;
    }
    instance->Restore(onSuccess, onFail, onNothing);
}

// Ends once, by the first of three things: the fetched list, a lost connection or a fetch that
// throws. `run` is shared by the handlers so that whichever comes later sees `completed` and does
// nothing.
void InAppPurchaseManager::Restore(const Callback& onSuccess, const Callback& onFail,
                                   const Callback& onNothing) {
    struct Run {
        bool completed = false;
        Subscription list, lost;
    };
    const auto run = std::make_shared<Run>();
    // Set before the fetch, because OnPurchasesFetched and OnPurchasePending both go by it while
    // the answer is on its way.
    _isRestoring = true;
    // `run` owns the two subscriptions and their handlers hold `run`, so they are let go here and
    // not left to its end.
    const auto cleanUp = [this, run] {
        run->completed = true;
        run->list.reset();
        run->lost.reset();
        _isRestoring = false;
    };
    const auto failed = [onFail] {
        if (onFail) onFail();
    };

    run->list = store().purchasesFetched.subscribe([=, this](const std::vector<StoreOrder>& orders) {
        if (run->completed) return;
        cleanUp();
        int restored = 0;
        try {
            for (const StoreOrder& order : orders) {
                try {
                    const std::string id = firstItem(order);
                    // Counts the products for which ApplyNonConsumable answers true; the others do
                    // not make the restore a failure.
                    if (!id.empty() && shop().ApplyNonConsumable(id)) ++restored;
                } catch (const std::exception& error) {
                    logError("[IAP] Restore item failed: {}", error.what());
                }
            }
            Gamemanager::SaveGame();
        } catch (const std::exception& error) {
            logError("[IAP] Restore failed: {}", error.what());
            return failed();
        }
        // With 2 products restored `onSuccess` runs; with 0 it is `onNothing`, or `onSuccess` when
        // the caller gave no `onNothing`.
        const Callback& done = restored > 0 || !onNothing ? onSuccess : onNothing;
        if (done) done();
    });
    run->lost = store().disconnected.subscribe([=] {
        if (run->completed) return;
        cleanUp();
        failed();
    });
    try {
        store().fetchPurchases();
    } catch (const std::exception& error) {
        // The store may have answered inside the call before it threw; the caller has then been
        // told already.
        if (run->completed) return;
        cleanUp();
        logError("[IAP] FetchPurchases failed: {}", error.what());
        failed();
    }
}

std::string InAppPurchaseManager::GetProductPrice(const std::string& productId) const {
    const StoreProduct* product = nullptr;
    try {
        product = productId.empty() ? nullptr : store().product(productId);
    } catch (const std::exception& error) {
        logWarning("[IAP] GetProduct('{}') failed: {}", productId, error.what());
    }
    // A lookup that threw leaves `product` null, so it ends here like an unlisted product, with an
    // empty text.
    if (!product || !product->hasMetadata()) return {};
    return NormalisePrice(product->localizedPrice, product->isoCurrencyCode);
}

// Puts a currency in front of a price that has none: "1,000" with "KRW" becomes "₩1,000", and
// "12.50" with "CHF", which has no sign in the table, becomes "CHF 12.50". With no code either,
// the number stays as it is.
std::string InAppPurchaseManager::NormalisePrice(std::string_view localizedPrice, std::string_view isoCode) {
    std::u32string text = decodeUtf8(localizedPrice);
    if (text.empty()) return {};
    for (char32_t& c : text)
        for (const auto& [from, to] : CurrencySymbolReplacements)
            if (c == from) c = to;
    const std::string normalised = encodeUtf8(text);
    // Any letter or known sign means that the price names its currency already. The replacement
    // above has to come first: a full-width won sign is not in CurrencySymbols, and the price
    // would get a second sign.
    if (std::ranges::any_of(text, [](char32_t c) { return isLetter(c) || isSymbol(c); })) return normalised;
    for (const auto& [code, symbol] : IsoToSymbol)
        if (code == isoCode) return std::string(symbol) + normalised;
    return isoCode.empty() ? normalised : fmt::format("{} {}", isoCode, normalised);
}

} // namespace qv
