#pragma once

#include "engine/scene/component.h"
#include "game/shop/shop_system.h"
#include "services/store.h"

#include <set>

namespace qv {

// Stands between the shop and the platform store: hands purchases over, and grants each paid transaction
// exactly once, holding what arrives before the save has reached the game.
class InAppPurchaseManager final : public Component {
public:
    enum class Result { Failed, Success };

    static constexpr std::string_view CurrencySymbols = "$₩¥€£¢";

    static inline Ref<InAppPurchaseManager> instance;
    static inline Event<> OnProductsReady;

    // Made by the boot once the tables are loaded; connects the store.
    static InAppPurchaseManager& Create(Node& root);

    bool IsInitialized() const { return _productsFetched; }

    // `onComplete` runs at most once; a later hand-over replaces it.
    void BuyProductID(const std::string& productId, int productIdx, InAppPurchaseLocation location,
                      std::function<void(Result)> onComplete);
    // Releases the orders held since the launch. Safe to call without a manager.
    static void MarkSaveLoaded();
    // A restore that finds nothing to bring back has still succeeded: `onNothing`, or `onSuccess` without it.
    static void RestorePurchases(const Callback& onSuccess, const Callback& onFail,
                                 const Callback& onNothing = {});
    // The store's price with its currency in front; empty when the store has not listed the product.
    std::string GetProductPrice(const std::string& productId) const;

    // The price texts of a store, made ready for a label.
    static std::string NormalisePrice(std::string_view localizedPrice, std::string_view isoCode);

private:
    struct Held {
        std::function<void(Result)> onComplete;
        InAppPurchaseLocation location = InAppPurchaseLocation::Shop;
        int productIdx = 0;
        std::string productId;
    };

    // A grant whose save failed: the order is confirmed once a later save has reached the disk.
    struct Unsaved {
        StoreOrder order;
        Held reported;
        bool purchased = false;
        std::uint64_t snapshot = 0;
    };

    void onCreate() override { instance = this; }
    void onUpdate() override;
    void onDestroy() override;
    void connect();
    void OnProductsFetched();
    void OnPurchasePending(const StoreOrder& order);
    void OnPurchaseFailed(const StoreOrder& order, PurchaseFailureReason reason);
    void OnStoreDisconnected();
    void OnPurchasesFetched(const std::vector<StoreOrder>& orders);
    void Complete(const StoreOrder& order, const std::string& productId);
    void CompletePurchaseSuccess(const StoreOrder& order, const std::string& productId);
    // The grant is on disk only once this answers true; until then the store keeps the order.
    bool saveBeforeConfirming(const StoreOrder& order, const Held& reported, bool purchased);
    // A purchase is reported once confirmed; a restored product is not a purchase.
    void confirmGrant(const StoreOrder& order, const Held& reported, bool purchased);
    void reportPurchase(const StoreOrder& order, const std::string& productId, const Held& reported);
    void Restore(const Callback& onSuccess, const Callback& onFail, const Callback& onNothing);
    void finish(Result result);
    void finish(std::function<void(Result)> callback, Result result);
    Store& store() const;

    bool _isRestoring = false;
    Held _pending;
    std::string _activePurchaseProductId;
    std::set<std::string> _inflightTxns;
    std::vector<Unsaved> _unsaved;
    bool _saveLoaded = false;
    std::vector<StoreOrder> _deferredOrders;
    std::optional<std::vector<StoreOrder>> _deferredFetchedOrders;
    bool _productsFetched = false, _connected = false;
};

} // namespace qv
