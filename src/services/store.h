#pragma once

#include "base/event.h"

#include <string>
#include <vector>

namespace qv {

struct StoreProductDefinition {
    std::string id;
    bool consumable = true;
};

struct StoreProduct {
    std::string id;
    // As the store shows it, in the player's currency.
    std::string localizedPrice;
    // A decimal text such as "1.99"; empty when the store has no metadata for the product.
    std::string decimalPrice;
    std::string isoCurrencyCode;
    std::string title;
    bool hasMetadata() const { return !localizedPrice.empty() || !decimalPrice.empty(); }
};

struct StoreOrder {
    // The products of the order, the first naming what was bought. May be empty, or name a product the
    // store does not list.
    std::vector<std::string> cart;
    std::string transactionId;
    // The store's proof of payment, as it comes.
    std::string receipt;
};

enum class PurchaseFailureReason {
    UserCancelled,
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

// The failure's name, as the store reports it.
inline const char* nameOf(PurchaseFailureReason reason) {
    constexpr const char* names[] = {
        "UserCancelled",    "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",
        "SignatureInvalid", "PaymentDeclined",       "DuplicateTransaction",    "Unknown"};
    return names[static_cast<int>(reason)];
}

// The platform store. Every answer comes on a later frame, on the main thread.
//
// A paid order stays pending until it is confirmed; the store delivers every pending order again through
// `purchasePending` after each connect.
class Store {
public:
    Event<const std::vector<StoreProduct>&> productsFetched;
    Event<const StoreOrder&> purchasePending;
    Event<const StoreOrder&, PurchaseFailureReason> purchaseFailed;
    // The confirmed orders of the products the player owns for good.
    Event<const std::vector<StoreOrder>&> purchasesFetched;
    Event<> disconnected;

    virtual ~Store() = default;

    virtual void connect(const std::vector<StoreProductDefinition>& products) = 0;
    virtual bool isConnected() const = 0;
    // Null when the store has not listed the product, or before it has connected.
    virtual const StoreProduct* product(const std::string& productId) const = 0;
    // Shows the store's own purchase screen. May throw.
    virtual void purchase(const std::string& productId) = 0;
    // Settles a pending order's payment; `onCompleted` runs once that is done.
    virtual void completePurchase(const StoreOrder& order, Callback onCompleted) = 0;
    // The game has granted the order: it is delivered no more.
    virtual void confirm(const StoreOrder& order) = 0;
    // Answers through `purchasesFetched`, or `disconnected`. May throw.
    virtual void fetchPurchases() = 0;
};

} // namespace qv
