/*
 * Checks the local store: which prices it shows, how an order is paid, delivered and confirmed,
 * and what happens when the catalogue or the ledger cannot be used. A purchase shows a sheet, the
 * pressed button decides it, and a paid order has to be in the ledger before it arrives as
 * pending. There it stays, delivered at each launch, until it is confirmed. The fixture gathers
 * the store's events in heard and starts anew through launch, so tests can compare one run with
 * what the next finds in the folder.
 */
#include "base/log.h"
#include "services/data_folder.h"
#include "services/local/local_services.h"
#include "services/local/local_store.h"
#include "services/local/memory_sheets.h"
#include "services/service_faults.h"
#include "support/game_test.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace qv {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The won's prices come without a sign, as some stores write them.
constexpr char catalogue[] = R"({"currencies": {
        "USD": {"format": "$#", "decimals": 2, "languages": ["en"]},
        "KRW": {"format": "#", "decimals": 0, "regions": ["KR"], "languages": ["ko"]}},
    "default": "USD",
    "products": {
        "gems": {"title": "Gems", "prices": {"USD": "0.99", "KRW": "1200"}},
        "no_ads": {"title": "No Ads", "prices": {"USD": "4.99", "KRW": "6500"}}}})";

// What the store says, in the order it says it.
struct Heard {
    // Deliveries, not distinct orders: one order delivered twice is here twice.
    std::vector<StoreOrder> pending;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failed;
    std::vector<std::vector<StoreOrder>> fetched;
    int products = 0, disconnects = 0;
};

class LocalStoreTest : public testing::Test {
protected:
    LocalStoreTest() { launch(); }

    // A fresh start of the app over the same folder. The old subscriptions go before the services
    // they belong to, and the old services go before new ones open the ledger. Subscribing comes
    // before connect, or orders delivered on connecting could be missed. language and prices are
    // read here, so a test that changes them has to launch again.
    void launch() {
        heard = {};
        subscriptions.clear();
        local.reset();
        sheets = std::make_shared<MemorySheets>();
        local = makeLocalServices(
            {.dataDir = folder.path(), .language = language, .storeCatalogue = prices, .sheets = sheets});
        subscriptions.push_back(store().productsFetched.subscribe([this](auto&) { ++heard.products; }));
        subscriptions.push_back(store().purchasePending.subscribe(
            [this](const StoreOrder& order) { heard.pending.push_back(order); }));
        subscriptions.push_back(
            store().purchaseFailed.subscribe([this](const StoreOrder& order, auto reason) {
                heard.failed.emplace_back(order.cart.at(0), reason);
            }));
        subscriptions.push_back(store().purchasesFetched.subscribe(
            [this](const auto& orders) { heard.fetched.push_back(orders); }));
        subscriptions.push_back(store().disconnected.subscribe([this] { ++heard.disconnects; }));
        // The flag is true for what can be bought again, like gems, and false for what is owned
        // after one purchase. "unlisted" is not in the catalogue and must not become a product.
        store().connect({{"gems", true}, {"no_ads", false}, {"unlisted", true}});
        pump();
    }

    LocalStore& store() { return static_cast<LocalStore&>(*local->store); }
    void pump(int frames = 10) {
        for (int i = 0; i < frames; ++i) local->pump(0.1);
    }
    // The first pump brings up the sheet, the second delivers the outcome of the pressed button.
    // The order is left unconfirmed, so a test that wants it settled has to call confirm.
    void buy(const std::string& id, std::string_view button = "Buy") {
        store().purchase(id);
        pump();
        sheets->press(button);
        pump();
    }

    ScratchFolder folder;
    std::string language = "en", prices = catalogue;
    std::shared_ptr<MemorySheets> sheets;
    std::unique_ptr<Services> local;
    std::vector<Subscription> subscriptions;
    Heard heard;
};

TEST_F(LocalStoreTest, ItListsTheCataloguedProductsInTheRegionsCurrencyAndNamesItselfOnThePurchaseSheet) {
    ASSERT_EQ(heard.products, 1);
    ASSERT_NE(store().product("gems"), nullptr);
    EXPECT_EQ(store().product("gems")->localizedPrice, "$0.99");
    EXPECT_EQ(store().product("gems")->decimalPrice, "0.99");
    EXPECT_EQ(store().product("gems")->isoCurrencyCode, "USD");
    EXPECT_EQ(store().product("unlisted"), nullptr);

    store().purchase("no_ads");
    EXPECT_EQ(sheets->top(), nullptr) << "it answers on a later frame";
    pump();
    ASSERT_NE(sheets->top(), nullptr);
    EXPECT_EQ(sheets->top()->title, "No Ads");
    EXPECT_THAT(sheets->top()->lines, ElementsAre("$4.99 USD", "This is a local store: nothing is charged."));
    EXPECT_THAT(sheets->top()->buttons, ElementsAre("Buy", "Cancel"));
    sheets->press("Cancel");
    pump();

    // No country is given, so the language alone selects the won. Its format has no sign and the
    // amount is grouped by thousands, hence "6,500".
    language = "ko";
    launch();
    ASSERT_NE(store().product("no_ads"), nullptr);
    EXPECT_EQ(store().product("no_ads")->localizedPrice, "6,500");
    EXPECT_EQ(store().product("no_ads")->isoCurrencyCode, "KRW");
    store().purchase("gems");
    pump();
    ASSERT_NE(sheets->top(), nullptr);
    EXPECT_EQ(sheets->top()->lines.at(0), "1,200 KRW") << "a price without a sign names its currency";
}

TEST(LocalStoreCatalogue, EveryPriceIsInTheCurrencyOfTheDevicesRegion) {
    // The euro names its own group and point signs; the others get a comma and a point. The won
    // price of gems is a JSON number and the other prices are texts, as both forms are accepted.
    constexpr char regions[] = R"({"currencies": {
            "USD": {"format": "$#", "decimals": 2, "regions": ["US"], "languages": ["en"]},
            "KRW": {"format": "₩#", "decimals": 0, "regions": ["KR"], "languages": ["ko"]},
            "JPY": {"format": "￥#", "decimals": 0, "regions": ["JP"], "languages": ["ja"]},
            "EUR": {"format": "# €", "decimals": 2, "group": ".", "point": ",", "regions": ["DE", "FR"]}},
        "default": "USD",
        "products": {
            "gems": {"prices": {"USD": "1234.5", "KRW": 1500000, "JPY": "160", "EUR": "0.99"}},
            "coins": {"title": "Coins", "prices": {"USD": "0.99", "KRW": "1200", "JPY": "160", "EUR": "1"}}}})";
    struct Case {
        const char *language, *country, *gems, *coins, *currency;
    };
    // A given country decides over the language: en with KR gets won and ko with US gets dollars.
    // Without a country the language decides, and pt-BR in BR matches no list and falls to the
    // default. Amounts are padded to the currency's decimals, so 1234.5 becomes $1,234.50 and 1
    // becomes 1,00 €.
    for (const auto& [language, country, gems, coins, currency] : {
             Case{"en", "", "$1,234.50", "$0.99", "USD"},
             Case{"ko", "", "₩1,500,000", "₩1,200", "KRW"},
             Case{"ja", "", "￥160", "￥160", "JPY"},
             Case{"en", "KR", "₩1,500,000", "₩1,200", "KRW"},
             Case{"ko", "US", "$1,234.50", "$0.99", "USD"},
             Case{"fr", "FR", "0,99 €", "1,00 €", "EUR"},
             Case{"pt-BR", "BR", "$1,234.50", "$0.99", "USD"},
         }) {
        const auto products = LocalStore::readCatalogue(regions, {.language = language, .country = country});
        ASSERT_EQ(products.size(), 2u);
        EXPECT_EQ(products.at("gems").price, gems) << language << "-" << country;
        EXPECT_EQ(products.at("coins").price, coins) << language << "-" << country;
        EXPECT_EQ(products.at("coins").currency, currency) << language << "-" << country;
    }
    const auto korean = LocalStore::readCatalogue(regions, {.language = "ko"});
    EXPECT_EQ(korean.at("gems").decimal, "1500000");
    EXPECT_EQ(korean.at("gems").title, "gems") << "a product without a title is called by its id";
    EXPECT_EQ(korean.at("coins").title, "Coins");
}

TEST(LocalStoreCatalogue, ABadCatalogueIsRefusedWithWhatIsWrong) {
    const auto with = [](std::string_view currencies, std::string_view products) {
        return fmt::format(R"({{"currencies": {{{}}}, "default": "USD", "products": {{{}}}}})", currencies,
                           products);
    };
    constexpr char dollars[] = R"("USD": {"format": "$#", "decimals": 2})";
    // Each message must name what is wrong. An amount has to be plain digits with an optional
    // fraction: "$0.99", -1 and "1." are refused, and "0.999" has a digit more than the dollar's
    // two decimals. A product without a price in the currency in use is refused, and so is a price
    // in a currency that is not described.
    const std::pair<std::string, const char*> cases[] = {
        {"{\"currencies\": ", "not JSON"},
        {R"({"default": "USD", "products": {}})", "the catalogue has no \"currencies\""},
        {R"({"currencies": {"USD": {"format": "$#", "decimals": 2}}, "default": "KRW", "products": {}})",
         "the default currency KRW is not among its currencies"},
        {with(R"("USD": {"format": "$", "decimals": 2})", ""), "does not hold one '#'"},
        {with(R"("USD": {"format": "$#", "decimals": "2"})", ""), "decimals are not a whole number"},
        {with(R"("USD": {"format": "$#", "decimals": 2, "regions": "US"})", ""),
         "\"regions\" of the currency USD is not a list"},
        {with(dollars, R"("gems": {"price": "$0.99"})"), "the product gems has no \"prices\""},
        {with(std::string(dollars) + R"(, "KRW": {"format": "₩#", "decimals": 0})",
              R"("gems": {"prices": {"USD": "0.99"}})"),
         "the product gems has no price in KRW"},
        {with(dollars, R"("gems": {"prices": {"USD": "0.99", "GBP": "0.79"}})"),
         "a price in GBP, a currency the catalogue does not describe"},
        {with(dollars, R"("gems": {"prices": {"USD": "$0.99"}})"), "price in USD \"$0.99\" is not an amount"},
        {with(dollars, R"("gems": {"prices": {"USD": -1}})"), "is not an amount"},
        {with(dollars, R"("gems": {"prices": {"USD": "1."}})"), "is not an amount"},
        {with(dollars, R"("gems": {"prices": {"USD": "0.999"}})"), "has more than 2 decimals"},
        {with(dollars, R"("gems": {"title": 7, "prices": {"USD": "0.99"}})"), "title is not a text"},
    };
    for (const auto& [text, fault] : cases) {
        try {
            LocalStore::readCatalogue(text, {.language = "en"});
            ADD_FAILURE() << "accepted: " << text;
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(fault)) << text;
        }
    }
}

TEST_F(LocalStoreTest, WithAnUnreadableCatalogueItSellsNothingAndSaysWhy) {
    std::vector<std::string> errors;
    const LogSink previous = setLogSink([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) errors.emplace_back(message);
    });
    // gems is priced correctly and no_ads is not. One bad product makes the whole catalogue
    // unusable, yet the store still connects.
    prices = R"({"currencies": {"USD": {"format": "$#", "decimals": 2}}, "default": "USD",
        "products": {"gems": {"prices": {"USD": "0.99"}}, "no_ads": {"prices": {"USD": "free"}}}})";
    launch();
    setLogSink(previous);
    EXPECT_TRUE(store().isConnected());
    EXPECT_EQ(store().product("gems"), nullptr) << "a catalogue with a fault is not half read";
    ASSERT_THAT(errors, SizeIs(1));
    EXPECT_THAT(errors[0], testing::HasSubstr("the product no_ads's price in USD \"free\" is not an amount"));
}

TEST_F(LocalStoreTest, APaidOrderIsDeliveredAtEveryLaunchUntilItIsConfirmed) {
    buy("gems");
    ASSERT_THAT(heard.pending, SizeIs(1));
    // A copy, because launch empties heard.
    const StoreOrder order = heard.pending[0];
    EXPECT_THAT(order.cart, ElementsAre("gems"));
    EXPECT_FALSE(order.transactionId.empty());

    launch();
    ASSERT_THAT(heard.pending, SizeIs(1));
    EXPECT_EQ(heard.pending[0].transactionId, order.transactionId);
    store().confirm(heard.pending[0]);

    launch();
    EXPECT_THAT(heard.pending, IsEmpty());
    EXPECT_THAT(store().unconfirmed(), IsEmpty());
}

TEST_F(LocalStoreTest, ItRefusesToSellAgainWhatIsOwnedOrUnconfirmed) {
    buy("no_ads");
    // The order is paid but not confirmed, so this purchase fails with ExistingPurchasePending.
    // After the confirm no_ads is owned, and the same request fails with DuplicateTransaction.
    store().purchase("no_ads");
    pump();
    store().confirm(heard.pending.at(0));
    store().purchase("no_ads");
    pump();
    store().fetchPurchases();
    pump();

    using enum PurchaseFailureReason;
    EXPECT_THAT(heard.failed, ElementsAre(std::pair("no_ads", ExistingPurchasePending),
                                          std::pair("no_ads", DuplicateTransaction)));
    EXPECT_THAT(store().owned(), ElementsAre("no_ads"));
    ASSERT_THAT(heard.fetched, SizeIs(1));
    EXPECT_THAT(heard.fetched[0], SizeIs(1));

    launch();
    EXPECT_THAT(store().owned(), ElementsAre("no_ads")) << "ownership lives in the ledger";
}

TEST_F(LocalStoreTest, CancelFailStallAndDisconnectChargeNothing) {
    using enum PurchaseFailureReason;
    buy("gems", "Cancel");
    local->faults->next("store.purchase", Fault::Cancel);
    store().purchase("gems");
    pump();
    // Sets the reason for one failure only: the next Fail is reported as SignatureInvalid, the one
    // after it as PaymentDeclined.
    store().failNext(SignatureInvalid);
    local->faults->next("store.purchase", Fault::Fail);
    store().purchase("gems");
    pump();
    local->faults->next("store.purchase", Fault::Fail);
    store().purchase("gems");
    pump();
    // A stalled purchase shows no sheet and reports no failure, even after five seconds of frames.
    local->faults->next("store.purchase", Fault::Stall);
    store().purchase("gems");
    pump(50);
    EXPECT_EQ(sheets->top(), nullptr);

    // The connection drops within two frames and is back after at most twenty more, 2 seconds. The
    // purchase under way adds no entry to failed, so four failures stand against six purchases.
    store().nextOrder(OrderFault::Disconnect);
    store().purchase("gems");
    pump(2);
    EXPECT_FALSE(store().isConnected());
    pump(20);
    EXPECT_TRUE(store().isConnected()) << "it comes back by itself";

    EXPECT_THAT(heard.failed,
                ElementsAre(std::pair("gems", UserCancelled), std::pair("gems", UserCancelled),
                            std::pair("gems", SignatureInvalid), std::pair("gems", PaymentDeclined)));
    EXPECT_EQ(heard.disconnects, 1);
    EXPECT_THAT(heard.pending, IsEmpty());
    EXPECT_THAT(store().unconfirmed(), IsEmpty());
}

TEST_F(LocalStoreTest, OrderFaultsShapeTheOrderThatIsDelivered) {
    local->faults->next("store.purchase", Fault::AnswerTwice);
    // The order arrives twice under one id, at places 0 and 1, and one confirm settles both.
    buy("gems");
    ASSERT_THAT(heard.pending, SizeIs(2));
    EXPECT_EQ(heard.pending[0].transactionId, heard.pending[1].transactionId);
    store().confirm(heard.pending[0]);

    // These orders arrive at places 2 to 5, in the order of the list. The last is left unconfirmed
    // here because its fault shows on the confirm.
    for (OrderFault fault : {OrderFault::EmptyCart, OrderFault::UnknownProduct, OrderFault::BrokenReceipt,
                             OrderFault::DuplicateTransaction}) {
        store().nextOrder(fault);
        buy("gems");
        if (fault != OrderFault::DuplicateTransaction) store().confirm(heard.pending.back());
    }
    ASSERT_THAT(heard.pending, SizeIs(6));
    EXPECT_THAT(heard.pending[2].cart, IsEmpty());
    EXPECT_NE(heard.pending[3].cart.at(0), "gems");
    EXPECT_EQ(heard.pending[4].receipt.find("TransactionID"), std::string::npos);
    EXPECT_NE(heard.pending[1].receipt.find("TransactionID"), std::string::npos);

    store().confirm(heard.pending[5]);
    pump();
    ASSERT_THAT(heard.pending, SizeIs(7));
    EXPECT_EQ(heard.pending[6].transactionId, heard.pending[5].transactionId)
        << "delivered again after confirm";
}

TEST_F(LocalStoreTest, AnUnreadableLedgerIsSetAsideAndTheNextIdsStayNew) {
    const std::string unreadable[] = {
        "{\"next\": ",
        // Reading it would recurse as deep as it nests.
        R"({"next": 1, "token": "t", "orders": )" + std::string(100'000, '[') + std::string(100'000, ']') +
            "}",
    };
    // Both rounds run in one folder, so the first file set aside is still there in the second
    // round and the next has to take the number 2.
    for (int i = 0; i < 2; ++i) {
        launch();
        buy("gems");
        const std::string first = heard.pending.at(0).transactionId;
        local->files->write("store/ledger.json", unreadable[i]);
        launch();
        buy("gems");
        ASSERT_THAT(heard.pending, SizeIs(1));
        // The new ledger cannot tell which ids the old one gave out. A repeated id would make a
        // new order look like an earlier one.
        EXPECT_NE(heard.pending[0].transactionId, first);
        EXPECT_EQ(local->files->read(fmt::format("store/ledger.unreadable.{}.json", i + 1)), unreadable[i]);
        // Left unconfirmed, this order would be delivered at the next round's launch and be taken
        // there for the first.
        store().confirm(heard.pending[0]);
    }
}

// A ledger that cannot be written charges for nothing, and leaves a confirm undone until it can be written.
TEST_F(LocalStoreTest, AnOrderTheLedgerCannotKeepIsNotPaidAndAConfirmItCannotKeepWaits) {
    namespace fs = std::filesystem;
    // The folder stands at the ledger's temporary name, so the ledger cannot be written. The entry
    // inside keeps it from being removed as an empty folder.
    const fs::path blocker = fs::path(folder.path()) / "store/ledger.json.tmp/in-the-way";
    fs::create_directories(blocker);
    buy("gems");
    EXPECT_THAT(heard.pending, IsEmpty());
    ASSERT_THAT(heard.failed, SizeIs(1));
    EXPECT_EQ(heard.failed[0].second, PurchaseFailureReason::Unknown);
    EXPECT_THAT(store().unconfirmed(), IsEmpty());

    fs::remove_all(blocker.parent_path());
    buy("gems");
    ASSERT_THAT(heard.pending, SizeIs(1));
    fs::create_directories(blocker);
    store().confirm(heard.pending[0]);
    EXPECT_THAT(store().unconfirmed(), SizeIs(1)) << "confirmed in memory only";
    fs::remove_all(blocker.parent_path());
    // The ledger on disk still holds the order as unconfirmed, so it comes back. This time the
    // confirm can be written, and the launch after it delivers nothing.
    launch();
    ASSERT_THAT(heard.pending, SizeIs(1));
    store().confirm(heard.pending[0]);
    launch();
    EXPECT_THAT(heard.pending, IsEmpty());
}

// Whatever stands where the ledger goes, the store sells again under a new ledger, keeps what stood there
// under a free name and tells the player, once, that a paid purchase may have gone with it.
TEST_F(LocalStoreTest, AnUnusableLedgerGoesAsideAndThePlayerIsToldOnce) {
    namespace fs = std::filesystem;
    const fs::path store = fs::path(folder.path()) / "store", ledger = store / "ledger.json";
    const struct {
        const char* what;
        // Puts the obstacle in place. A pipe can block its reader until someone writes, /dev/zero
        // never ends and a looped link cannot be resolved, so a plain read of the whole file would
        // hang or fail.
        std::function<void()> make;
        // Where the obstacle must be found afterwards. When a file stands in place of the store
        // folder, it is that file that moves aside.
        const char* aside;
    } cases[] = {
        {"a folder", [&] { fs::create_directories(ledger / "inside"); }, "store/ledger.unreadable.2.json"},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(ledger.c_str(), 0600), 0); }, "store/ledger.unreadable.2.json"},
        {"17 MB", [&] { std::ofstream(ledger) << std::string(17 << 20, ' '); },
         "store/ledger.unreadable.2.json"},
        {"a link to an endless device", [&] { fs::create_symlink("/dev/zero", ledger); },
         "store/ledger.unreadable.2.json"},
        {"a link loop", [&] { fs::create_symlink(ledger, ledger); }, "store/ledger.unreadable.2.json"},
        {"no folder", [&] { fs::remove_all(store), std::ofstream(store) << "x"; }, "store.unreadable.1"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        fs::remove_all(store);
        fs::remove(store);
        fs::remove_all(fs::path(folder.path()) / "store.unreadable.1");
        // Takes the number 1 beforehand, so the ledger must go to 2 rather than replace what is
        // there. This also makes the store folder in which the cases put their ledger.
        fs::create_directories(store / "ledger.unreadable.1.json");
        test.make();
        launch();
        // symlink_status looks at the link itself; following it would fail on the loop.
        EXPECT_TRUE(fs::exists(fs::symlink_status(fs::path(folder.path()) / test.aside)));
        ASSERT_TRUE(sheets->top());
        EXPECT_EQ(sheets->top()->title, "A purchase could not be confirmed");
        EXPECT_NE(sheets->top()->lines.at(1).find("Restore Purchases"), std::string::npos);
        sheets->press("OK");
        EXPECT_EQ(heard.products, 1);
        buy("gems");
        EXPECT_THAT(heard.pending, SizeIs(1));
        // The new ledger is in use by now: the message does not return, and the unconfirmed order
        // is delivered.
        launch();
        EXPECT_FALSE(sheets->top()) << "told again";
        EXPECT_THAT(heard.pending, SizeIs(1));
    }
}

} // namespace
} // namespace qv
