#pragma once

#include "services/device.h"
#include "services/service_faults.h"
#include "services/services.h"
#include "services/store.h"

#include <map>
#include <optional>

namespace qv {

// What a test can make the next purchase's order do, beyond the faults of "store.purchase".
enum class OrderFault {
    None,
    // The connection drops instead of the purchase screen showing.
    Disconnect,
    // The order comes again after it has been confirmed.
    DuplicateTransaction,
    EmptyCart,
    UnknownProduct,
    BrokenReceipt,
};

// A store that sells the products of its catalogue for nothing, each at its price in the one currency of the
// player's region, as a store does. Its purchase screen is a sheet; its ledger,
// "store/ledger.json" in the data folder, holds every paid order that is not yet confirmed and every
// product owned for good, and is written whole before any answer that depends on it.
//
// Faults: "store.connect", "store.purchase" (Fail with the reason of failNext, Cancel, Stall, AnswerTwice),
// "store.complete" and "store.fetch".
class LocalStore final : public Store {
public:
    struct CatalogueEntry {
        std::string price, decimal, currency, title;
    };

    // Where a new ledger's transaction ids come from: the wall clock and the host's random seed at launch.
    // A player whose ledger is lost while the save (and its list of granted transactions) is kept, or who
    // brings the save to another device, must never be sold an order under an id that was granted before.
    struct IdSource {
        std::uint64_t wallTicks = 0, seed = 0;
    };

    // The catalogue is JSON:
    //   {"currencies": {"USD": {"format": "$#", "decimals": 2, "regions": ["US"], "languages": ["en"]}, ...},
    //    "default": "USD",
    //    "products": {"gems": {"title": "Gems", "prices": {"USD": "0.99", ...}}, ...}}
    // A currency's format puts its amount where the '#' is; "group" and "point" (by default "," and ".")
    // separate the thousands and the decimals. The store answers in the currency whose "regions" hold the
    // device's country, or else whose "languages" hold its language, or else the default. Every product has
    // a price in every currency. Throws Error that names what is wrong.
    static std::map<std::string, CatalogueEntry> readCatalogue(const std::string& catalogue,
                                                               const DeviceInfo& device);

    // `catalogue` is the JSON of the prices; the store lists only the products it names, and nothing at all
    // when the catalogue is empty or unreadable.
    LocalStore(const Services& others, const std::string& catalogue, IdSource ids);
    ~LocalStore() override;

    void connect(const std::vector<StoreProductDefinition>& products) override;
    bool isConnected() const override { return connected_; }
    const StoreProduct* product(const std::string& productId) const override;
    void purchase(const std::string& productId) override;
    void completePurchase(const StoreOrder& order, Callback onCompleted) override;
    void confirm(const StoreOrder& order) override;
    void fetchPurchases() override;

    // For the next purchase that a "store.purchase" Fail ends. Otherwise it is PaymentDeclined.
    void failNext(PurchaseFailureReason reason) { failReason_ = reason; }
    void nextOrder(OrderFault fault) { orderFault_ = fault; }
    // Orders paid and not confirmed.
    std::vector<StoreOrder> unconfirmed() const;
    std::vector<std::string> owned() const;

private:
    struct LedgerEntry {
        StoreOrder order;
        bool consumable = true;
        bool confirmed = false;
    };

    void load();
    void setAsideLedger(const std::string& why);
    void tellOfLostLedger();
    void save() const;
    void answerPurchase(const std::string& productId, Fault fault);
    void showSheet(const std::string& productId, bool twice);
    void buy(const std::string& productId, bool twice);
    void failLater(const std::string& productId, PurchaseFailureReason reason);
    void deliverPending();
    bool isConsumable(const std::string& productId) const;
    LedgerEntry* find(const std::string& transactionId);
    bool owns(const std::string& productId) const;
    bool hasUnconfirmed(const std::string& productId) const;

    const Services& others_;
    std::map<std::string, CatalogueEntry> catalogue_;
    std::vector<StoreProductDefinition> definitions_;
    std::vector<StoreProduct> products_;
    std::vector<LedgerEntry> ledger_;
    int nextNumber_ = 1;
    // Keeps the transaction ids of a ledger apart from those of every other ledger.
    std::string token_;
    bool connected_ = false;
    // A ledger was set aside in this launch, and the player has not been told; or it could not be.
    bool ledgerLost_ = false, ledgerStuck_ = false;
    int sheet_ = 0, notice_ = 0;
    PurchaseFailureReason failReason_ = PurchaseFailureReason::PaymentDeclined;
    OrderFault orderFault_ = OrderFault::None;
    std::vector<std::string> duplicates_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

std::shared_ptr<LocalStore> makeLocalStore(const Services& others, const std::string& catalogue,
                                           LocalStore::IdSource ids);

} // namespace qv
