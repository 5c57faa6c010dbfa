/*
 * Plays an app store without charging: it prices products from a JSON catalogue, asks the player
 * on a sheet and keeps the orders in a ledger file. connect comes first and fills the product
 * list; purchase then leads through answerPurchase and showSheet to buy, which saves the order
 * before announcing it with purchasePending. The order stays unconfirmed until confirm, and
 * connect delivers unconfirmed orders again, also in a later run. Results arrive as events through
 * the main queue, and the queued callbacks share the alive_ flag, which tells them whether the
 * store still exists. Faults set beforehand bend single steps of this path.
 */
#include "services/local/local_store.h"

#include "base/files.h"
#include "base/format.h"
#include "base/json_depth.h"
#include "base/log.h"
#include "services/data_folder.h"
#include "services/device.h"
#include "services/main_queue.h"
#include "services/service_faults.h"
#include "services/sheets.h"

#include <nlohmann/json.hpp>

namespace qv {
namespace {

using nlohmann::json;

constexpr char ledgerFile[] = "store/ledger.json";
constexpr char unknownProductId[] = "quarvell_not_in_store";
// Delays before the store answers, so that the game meets the waiting a real store would cause.
constexpr double connectSeconds = 0.2, answerSeconds = 0.3, reconnectSeconds = 1;

// textsFor fills this by position, so a new field needs its text at the same place in each of the
// three languages.
struct SheetTexts {
    const char *about, *buy, *cancel;
    const char *ledgerTitle, *ledgerLost, *ledgerRestore, *ok;
};

// Matches by prefix, so "ko", "ko-KR" and "ko_KR" all get Korean. Languages without texts of their
// own get English.
SheetTexts textsFor(const std::string& language) {
    if (language.starts_with("ko"))
        return {"로컬 스토어입니다. 실제로 결제되지 않습니다.",
                "구매",
                "취소",
                "구매를 확인하지 못했어요",
                "이 기기의 스토어 기록이 손상되어 따로 보관했어요. 결제한 구매가 함께 있었을 수 있어요.",
                "설정의 '구매 복원'으로 스토어에 남아 있는 구매를 되찾을 수 있어요.",
                "확인"};
    if (language.starts_with("ja"))
        return {"ローカルストアです。実際の請求はありません。",
                "購入",
                "キャンセル",
                "購入を確認できませんでした",
                "この端末のストアの記録が壊れていたため、別に保管しました。支払い済みの購入が含まれていた"
                "かもしれません。",
                "設定の「購入を復元」で、ストアに残っている購入を取り戻せます。",
                "OK"};
    return {"This is a local store: nothing is charged.",
            "Buy",
            "Cancel",
            "A purchase could not be confirmed",
            "The store's records on this device were damaged and have been set aside. A paid purchase may "
            "have been among them.",
            "Restore Purchases in Settings brings back what the store still knows.",
            "OK"};
}

// The shape of a store's receipt: the order id sits in JSON wrapped twice in text.
std::string receiptFor(const std::string& transactionId) {
    // dump() turns each layer into text before it is put in the next. A reader parses three times
    // to reach the order id: the receipt, then its "Payload", then the "json" inside that.
    const json inner = {{"orderId", transactionId}};
    const json payload = {{"json", inner.dump()}};
    return json{{"Store", "Local"}, {"TransactionID", transactionId}, {"Payload", payload.dump()}}.dump();
}

// Spreads a small change of the input over all 64 bits. Each step can be undone (the multipliers
// are odd and unsigned overflow wraps), so two different inputs never give the same result.
std::uint64_t mixBits(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ull;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

// The price as the sheet shows it: many a price text has no sign of its own, so the currency is named.
std::string priceLine(const StoreProduct& product) {
    // A price "$0.99" in USD reads "$0.99 USD"; without a currency code the price stands alone.
    return product.isoCurrencyCode.empty()
               ? product.localizedPrice
               : fmt::format("{} {}", product.localizedPrice, product.isoCurrencyCode);
}

// How the store writes an amount of one currency, and where that currency is the player's.
struct CurrencyFormat {
    // '#' stands for the amount: "$#", "# €", or "#" for a price without a sign.
    std::string pattern;
    int decimals = 2;
    // These hold when the catalogue leaves out "group" or "point". With two decimals, 1234.5 is
    // then written "1,234.50".
    std::string group = ",", point = ".";
    std::vector<std::string> regions, languages;
};

// The result refers into the given object, so it is valid just as long as the parsed catalogue.
// The place is named in the error because that text is what a tester gets to see.
const json& member(const json& object, const std::string& key, std::string_view where) {
    if (!object.is_object()) fail("{} is not an object", where);
    const auto found = object.find(key);
    if (found == object.end()) fail("{} has no \"{}\"", where, key);
    return *found;
}

std::string textOf(const json& value, std::string_view where) {
    if (!value.is_string()) fail("{} is not a text", where);
    return value.get<std::string>();
}

// A missing key is an empty list, while a key with another type is an error. The test for the key
// has to come first, as [] on a const object must not be used with a key that is absent.
std::vector<std::string> textsOf(const json& object, const std::string& key, std::string_view where) {
    std::vector<std::string> texts;
    if (!object.contains(key)) return texts;
    const std::string place = fmt::format("\"{}\" of {}", key, where);
    if (!object[key].is_array()) fail("{} is not a list", place);
    for (const json& value : object[key]) texts.push_back(textOf(value, place));
    return texts;
}

CurrencyFormat readFormat(const std::string& code, const json& entry) {
    const std::string where = fmt::format("the currency {}", code);
    CurrencyFormat format;
    format.pattern = textOf(member(entry, "format", where), where + "'s format");
    // readCatalogue puts the amount in place of the first '#', so none would leave no place for it
    // and a second would show up in the price.
    if (std::ranges::count(format.pattern, '#') != 1)
        fail("{}'s format \"{}\" does not hold one '#' for the amount", where, format.pattern);
    // The type is tested before the value is read, so 2.0 and "2" are refused rather than
    // converted.
    const json& decimals = member(entry, "decimals", where);
    if (!decimals.is_number_integer() || decimals.get<int>() < 0 || decimals.get<int>() > 3)
        fail("{}'s decimals are not a whole number from 0 to 3", where);
    format.decimals = decimals.get<int>();
    if (entry.contains("group")) format.group = textOf(entry["group"], where + "'s group");
    if (entry.contains("point")) format.point = textOf(entry["point"], where + "'s point");
    format.regions = textsOf(entry, "regions", where);
    format.languages = textsOf(entry, "languages", where);
    return format;
}

// The amount as the store writes it, such as "1,200" or "0.99", from a decimal text such as "1200" or "0.99".
std::string amountText(const json& value, const CurrencyFormat& format, std::string_view where) {
    // A price may be a number or a text. A number goes through its JSON form, so 1.50 becomes
    // "1.5" and one written with an exponent fails the digit test below.
    const std::string decimal = value.is_number() ? value.dump() : textOf(value, where);
    const size_t dot = decimal.find('.');
    const std::string whole = decimal.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : decimal.substr(dot + 1);
    const auto digits = [](const std::string& part) {
        return std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
    };
    // Refuses "", "-1", ".99" and "5.": there must be digits before the point, and after it if
    // there is one.
    if (whole.empty() || !digits(whole) || !digits(fraction) ||
        (dot != std::string::npos && fraction.empty()))
        fail("{} \"{}\" is not an amount such as \"0.99\"", where, decimal);
    // Counts digits, not value: "0.990" is refused for a currency with two decimals. This also
    // keeps the count of padding zeros below from going negative.
    if (static_cast<int>(fraction.size()) > format.decimals)
        fail("{} \"{}\" has more than {} decimals", where, decimal, format.decimals);

    std::string text;
    // Drops leading zeros but keeps the last digit. "007" becomes "7"; in "000" no other digit is
    // found, so min picks index 2 and "0" remains.
    const std::string trimmed = whole.substr(std::min(whole.find_first_not_of('0'), whole.size() - 1));
    for (size_t i = 0; i < trimmed.size(); ++i) {
        // A separator goes in where the digits still to come are a multiple of three: "1234567"
        // has 6 left at i = 1 and 3 at i = 4, giving "1,234,567".
        if (i > 0 && (trimmed.size() - i) % 3 == 0) text += format.group;
        text += trimmed[i];
    }
    // Pads the fraction to full length, so with two decimals "5" becomes "5.00" and "0.9" becomes
    // "0.90". A currency without decimals gets no point at all.
    if (format.decimals > 0)
        text += format.point + fraction + std::string(format.decimals - fraction.size(), '0');
    return text;
}

// A store answers in the currency of the player's region: the device's country, or where the device names
// none, its language; otherwise the catalogue's default.
std::string currencyFor(const std::map<std::string, CurrencyFormat>& formats, const std::string& fallback,
                        const DeviceInfo& device) {
    // Cuts "pt-BR" or "ja_JP" down to "pt" or "ja"; a language without a separator stays whole.
    const std::string language = device.language.substr(0, device.language.find_first_of("-_"));
    // Regions are tried in all currencies before languages are tried in any. A country that no
    // currency lists falls through to the language too. The map is sorted by code, so when two
    // currencies list the same region, the first in alphabetical order wins.
    for (const auto& [code, format] : formats)
        if (!device.country.empty() && std::ranges::count(format.regions, device.country) > 0) return code;
    for (const auto& [code, format] : formats)
        if (std::ranges::count(format.languages, language) > 0) return code;
    return fallback;
}

} // namespace

// Every product has a price in every currency the catalogue describes, so that a mistake shows whatever the
// region of the one who reads the shop.
std::map<std::string, LocalStore::CatalogueEntry> LocalStore::readCatalogue(const std::string& text,
                                                                            const DeviceInfo& device) {
    json parsed;
    try {
        // The depth is tested before parsing. Its error and the parser's leave here as the same
        // kind of Error, which the constructor catches.
        refuseDeepJson(text, "the store's catalogue");
        parsed = json::parse(text);
    } catch (const std::exception& error) {
        fail("it is not JSON: {}", error.what());
    }
    std::map<std::string, CurrencyFormat> formats;
    for (const auto& [code, entry] : member(parsed, "currencies", "the catalogue").items())
        formats[code] = readFormat(code, entry);
    const std::string fallback = textOf(member(parsed, "default", "the catalogue"), "the default currency");
    // This makes sure that the chosen currency is one of formats, so the loop below fills each
    // product exactly once.
    if (!formats.contains(fallback)) fail("the default currency {} is not among its currencies", fallback);
    const std::string currency = currencyFor(formats, fallback, device);

    std::map<std::string, CatalogueEntry> products;
    for (const auto& [id, entry] : member(parsed, "products", "the catalogue").items()) {
        const std::string where = fmt::format("the product {}", id);
        const json& prices = member(entry, "prices", where);
        if (!prices.is_object()) fail("the prices of {} are not an object", id);
        for (const auto& [code, price] : prices.items())
            if (!formats.contains(code))
                fail("{} has a price in {}, a currency the catalogue does not describe", where, code);
        CatalogueEntry& product = products[id];
        for (const auto& [code, format] : formats) {
            if (!prices.contains(code)) fail("{} has no price in {}", where, code);
            // Runs ahead of the currency test, so a malformed price in a currency this player
            // doesn't see also makes the catalogue fail.
            const std::string amount =
                amountText(prices[code], format, fmt::format("{}'s price in {}", where, code));
            if (code != currency) continue;
            std::string written = format.pattern;
            written.replace(written.find('#'), 1, amount);
            const json& price = prices[code];
            // Keeps both forms of the price. With the pattern "$#" and two decimals, "1200" is
            // shown as "$1,200.00" while the decimal stays "1200". A product without a title shows
            // its id.
            product = {written, price.is_string() ? price.get<std::string>() : price.dump(), code,
                       entry.contains("title") ? textOf(entry["title"], where + "'s title") : id};
        }
    }
    return products;
}

// An unreadable catalogue leaves catalogue_ empty but doesn't stop the launch, and the ledger is
// still loaded. load() has to run before the token is looked at: a ledger that was read keeps its
// token and goes on counting, while an empty token means a new series.
LocalStore::LocalStore(const Services& others, const std::string& catalogue, IdSource ids) : others_(others) {
    try {
        if (!catalogue.empty()) catalogue_ = readCatalogue(catalogue, others_.device->info());
    } catch (const Error& error) {
        logError("[Store] the local catalogue is unreadable, so nothing is for sale: {}", error.what());
    }
    load();
    // A new ledger, whether the first, one after a ledger set aside or one after a ledger lost, starts a
    // series of its own: a counter alone would repeat the ids of the save's granted transactions, and
    // the game would confirm a paid order without granting it.
    if (token_.empty()) token_ = fmt::format("{:016x}", mixBits(mixBits(ids.wallTicks) ^ ids.seed));
}

LocalStore::~LocalStore() {
    *alive_ = false;
    // A handle of 0 means no sheet is open. Open ones are closed here, as their buttons would have
    // no store left to act on.
    if (sheet_) others_.sheets->close(sheet_);
    if (notice_) others_.sheets->close(notice_);
}

// Without a file this is a first run: the ledger and the token stay empty. at() and get() throw on
// a missing or mistyped field, so a ledger is taken whole or set aside whole.
void LocalStore::load() {
    try {
        const auto text = others_.files->read(ledgerFile);
        if (!text) return;
        refuseDeepJson(*text, ledgerFile);
        const json stored = json::parse(*text);
        nextNumber_ = stored.at("next").get<int>();
        token_ = stored.at("token").get<std::string>();
        for (const json& entry : stored.at("orders")) {
            LedgerEntry loaded;
            loaded.order.cart = entry.at("cart").get<std::vector<std::string>>();
            loaded.order.transactionId = entry.at("transaction").get<std::string>();
            loaded.order.receipt = entry.at("receipt").get<std::string>();
            loaded.consumable = entry.at("consumable").get<bool>();
            loaded.confirmed = entry.at("confirmed").get<bool>();
            ledger_.push_back(std::move(loaded));
        }
    } catch (const std::exception& error) {
        // A folder, a pipe, a link that leads nowhere or a file too large is no ledger either.
        setAsideLedger(error.what());
    }
}

// Kept aside rather than written over, as it may hold orders that were paid; the launch goes on with a new
// ledger. Where even the ledger's folder is no folder, that goes aside.
void LocalStore::setAsideLedger(const std::string& why) {
    // load may have stopped halfway, so the entries it had read are dropped. Numbers can start
    // again at 1 because the cleared token makes the constructor choose a new one.
    ledger_.clear();
    token_.clear();
    nextNumber_ = 1;
    Files& disk = others_.files->raw();
    // Tries 1, 2, 3 and so on until a name is free, so a ledger set aside earlier is not
    // overwritten. The folder is synced after the move so that the new name lasts through a crash.
    const auto moveToFreeName = [&disk](const std::string& name, const std::string& pattern) {
        std::string aside;
        for (int series = 1; disk.exists(aside = fmt::format(fmt::runtime(pattern), series));) ++series;
        disk.move(name, aside);
        disk.syncFolderOf(aside);
        return aside;
    };
    try {
        std::string aside;
        try {
            aside = moveToFreeName(ledgerFile, "store/ledger.unreadable.{}.json");
        } catch (const Error&) {
            aside = moveToFreeName("store", "store.unreadable.{}");
        }
        logWarning("[Store] the ledger is unusable and was set aside as {}: {}", aside, why);
        // Just noted here, as load runs in the constructor; the player is told at the next
        // successful connect.
        ledgerLost_ = true;
    } catch (const Error& error) {
        // Nothing may be written over it, so nothing is sold in this run.
        logError("[Store] the ledger is unusable and cannot be set aside, so nothing is for sale: {} ({})",
                 why, error.what());
        // connect returns early on this flag, so connected_ stays false and purchase throws before
        // an order could reach save().
        ledgerStuck_ = true;
    }
}

// A store that has lost what it kept tells the player once, in the player's language.
void LocalStore::tellOfLostLedger() {
    // Clears the flag while reading it, so a reconnect in the same run doesn't show the notice
    // again.
    if (!std::exchange(ledgerLost_, false)) return;
    const SheetTexts texts = textsFor(others_.device->info().language);
    notice_ = others_.sheets->show({.title = texts.ledgerTitle,
                                    .lines = {texts.ledgerLost, texts.ledgerRestore},
                                    .buttons = {texts.ok},
                                    .onButton =
                                        [this, alive = alive_](int) {
                                            // notice_ is set to 0 as the sheet closes, so the
                                            // destructor won't close it a second time.
                                            if (*alive) others_.sheets->close(std::exchange(notice_, 0));
                                        },
                                    .backButton = 0});
}

// Writes the whole ledger each time, under the keys load reads. The next number is stored with the
// orders, so ids go on after a restart instead of repeating. It may throw, and buy and confirm
// then undo their change in memory.
void LocalStore::save() const {
    json orders = json::array();
    for (const LedgerEntry& entry : ledger_)
        orders.push_back({{"cart", entry.order.cart},
                          {"transaction", entry.order.transactionId},
                          {"receipt", entry.order.receipt},
                          {"consumable", entry.consumable},
                          {"confirmed", entry.confirmed}});
    others_.files->write(ledgerFile,
                         json{{"next", nextNumber_}, {"token", token_}, {"orders", orders}}.dump(1));
}

void LocalStore::connect(const std::vector<StoreProductDefinition>& products) {
    // Kept beyond this call: the answer needs the list later, the reconnect passes it again, and
    // isConsumable looks products up in it.
    definitions_ = products;
    others_.faults->answer(
        "store.connect",
        [this, alive = alive_](Outcome outcome) {
            // A failed connect raises no event, and the store stays as it was.
            if (!*alive || outcome != Outcome::Succeeded || ledgerStuck_) return;
            // Built anew on each connect, so a reconnect doesn't list products twice. A product
            // the game defines but the catalogue lacks is left out, and buying it ends in
            // ProductUnavailable.
            products_.clear();
            for (const StoreProductDefinition& definition : definitions_) {
                const auto found = catalogue_.find(definition.id);
                if (found == catalogue_.end()) continue;
                const CatalogueEntry& entry = found->second;
                products_.push_back({definition.id, entry.price, entry.decimal, entry.currency, entry.title});
            }
            // Set before the events, as a handler of productsFetched may call product() or
            // purchase() at once, and both depend on it.
            connected_ = true;
            tellOfLostLedger();
            productsFetched.raise(products_);
            deliverPending();
        },
        connectSeconds);
}

// A store delivers again, after each connect, every order that was paid and never confirmed.
void LocalStore::deliverPending() {
    // Works on copies of the orders, because a handler may confirm one and change the ledger while
    // others are still queued.
    for (const StoreOrder& order : unconfirmed())
        others_.queue->post([this, alive = alive_, order] {
            if (*alive) purchasePending.raise(order);
        });
}

// The pointer leads into products_, which the next connect rebuilds, so it must not be kept. While
// disconnected, nothing is found.
const StoreProduct* LocalStore::product(const std::string& productId) const {
    if (!connected_) return nullptr;
    const auto found = std::ranges::find(products_, productId, &StoreProduct::id);
    return found == products_.end() ? nullptr : &*found;
}

void LocalStore::purchase(const std::string& productId) {
    // Calling without a connection is an error of the caller and throws; the refusals below are
    // answers of the store and arrive as purchaseFailed.
    if (!connected_) fail("the store is not connected");
    if (!product(productId)) return failLater(productId, PurchaseFailureReason::ProductUnavailable);
    // Holds for consumables too: the earlier order has to be confirmed before the same product can
    // be bought again.
    if (hasUnconfirmed(productId))
        return failLater(productId, PurchaseFailureReason::ExistingPurchasePending);
    // A confirmed consumable has left the ledger and may be bought again, while a confirmed
    // product of the other kind counts as owned.
    if (!isConsumable(productId) && owns(productId))
        return failLater(productId, PurchaseFailureReason::DuplicateTransaction);
    // The fault is taken at the call, not when the post runs, so faults go to purchases in the
    // order they were requested.
    others_.queue->post([this, alive = alive_, productId, fault = others_.faults->take("store.purchase")] {
        if (*alive) answerPurchase(productId, fault);
    });
}

void LocalStore::answerPurchase(const std::string& productId, Fault fault) {
    // Neither success nor failure is reported, so the game is left waiting.
    if (fault == Fault::Stall) return;
    // The reason set for this failure serves once; after that it is PaymentDeclined again.
    if (fault == Fault::Fail)
        return failLater(productId, std::exchange(failReason_, PurchaseFailureReason::PaymentDeclined));
    if (fault == Fault::Cancel) return failLater(productId, PurchaseFailureReason::UserCancelled);
    // Of the order faults just Disconnect acts before the sheet; the others stay set until buy.
    // The purchase itself gets no answer here, the game hears disconnected instead.
    if (orderFault_ == OrderFault::Disconnect) {
        orderFault_ = OrderFault::None;
        others_.queue->post([this, alive = alive_] {
            if (!*alive) return;
            connected_ = false;
            disconnected.raise();
            // It comes back by itself, as a store does once the network returns.
            others_.queue->post([this, alive] { *alive ? connect(definitions_) : void(); }, reconnectSeconds);
        });
        return;
    }
    showSheet(productId, fault == Fault::AnswerTwice);
}

void LocalStore::showSheet(const std::string& productId, bool twice) {
    const StoreProduct& sold = *product(productId);
    const SheetTexts texts = textsFor(others_.device->info().language);
    // One purchase sheet is open at a time, and sheet_ can hold just one handle.
    if (sheet_) others_.sheets->close(sheet_);
    // Button numbers follow the order of .buttons: 0 buys and 1 cancels. The back button counts as
    // 1, so leaving the sheet is a cancelled purchase.
    sheet_ = others_.sheets->show({.title = sold.title,
                                   .lines = {priceLine(sold), texts.about},
                                   .buttons = {texts.buy, texts.cancel},
                                   .onButton =
                                       [this, alive = alive_, productId, twice](int button) {
                                           if (!*alive) return;
                                           others_.sheets->close(std::exchange(sheet_, 0));
                                           button == 0
                                               ? buy(productId, twice)
                                               : failLater(productId, PurchaseFailureReason::UserCancelled);
                                       },
                                   .backButton = 1});
}

void LocalStore::buy(const std::string& productId, bool twice) {
    // Taken and cleared together, so the fault bends this one order.
    const OrderFault fault = std::exchange(orderFault_, OrderFault::None);
    LedgerEntry entry;
    // With the token "00000000000000ab" and the number 7 the id is
    // "local-00000000000000ab-000007", and the next order gets 8. A number is used up even if
    // saving fails below.
    entry.order.transactionId = fmt::format("local-{}-{:06d}", token_, nextNumber_++);
    // The broken receipt is text that doesn't parse as JSON; the order's own transactionId stays
    // intact, so it can still be confirmed.
    entry.order.receipt =
        fault == OrderFault::BrokenReceipt ? "{\"Payload\": broken" : receiptFor(entry.order.transactionId);
    if (fault != OrderFault::EmptyCart)
        entry.order.cart = {fault == OrderFault::UnknownProduct ? std::string(unknownProductId) : productId};
    // Asked for the product the player chose, not for the cart, which a fault may have emptied or
    // changed.
    entry.consumable = isConsumable(productId);
    if (fault == OrderFault::DuplicateTransaction) duplicates_.push_back(entry.order.transactionId);
    // Added before saving because save() writes ledger_ as it stands; the entry is taken out again
    // if that fails.
    ledger_.push_back(entry);
    // Paid from here on: it survives whatever happens to the game. An order the ledger cannot keep is
    // charged for nothing.
    try {
        save();
    } catch (const Error& error) {
        ledger_.pop_back();
        logWarning("[Store] the ledger cannot be written, so nothing was charged: {}", error.what());
        return failLater(productId, PurchaseFailureReason::Unknown);
    }

    const StoreOrder order = entry.order;
    // A doubled answer announces one order twice under the same transaction id, while the ledger
    // holds it once.
    for (int copies = twice ? 2 : 1; copies > 0; --copies)
        others_.queue->post(
            [this, alive = alive_, order] {
                if (*alive) purchasePending.raise(order);
            },
            answerSeconds);
}

// The failed order carries its product but no transaction id, as nothing was entered in the
// ledger. The event is posted, so purchase() returns before the game hears of it.
void LocalStore::failLater(const std::string& productId, PurchaseFailureReason reason) {
    others_.queue->post(
        [this, alive = alive_, productId, reason] {
            if (*alive) purchaseFailed.raise(StoreOrder{.cart = {productId}}, reason);
        },
        answerSeconds);
}

// Leaves the ledger alone, which is confirm's work. On another outcome onCompleted isn't called.
void LocalStore::completePurchase(const StoreOrder& order, Callback onCompleted) {
    others_.faults->answer("store.complete", [alive = alive_, order, onCompleted](Outcome outcome) {
        if (*alive && outcome == Outcome::Succeeded) onCompleted();
    });
}

void LocalStore::confirm(const StoreOrder& order) {
    LedgerEntry* entry = find(order.transactionId);
    // An unknown or already confirmed order is ignored, so confirming twice changes nothing.
    if (!entry || entry->confirmed) return;
    // A full copy, since the change may remove an entry and a failed save has to bring it back in
    // its place.
    const std::vector<LedgerEntry> before = ledger_;
    entry->confirmed = true;
    // A consumable is gone once confirmed, which lets it be bought again. Other products stay as
    // confirmed entries, the proof of ownership that owned and fetchPurchases read. entry must not
    // be used after this line.
    if (entry->consumable) std::erase_if(ledger_, [&](const LedgerEntry& e) { return &e == entry; });
    try {
        save();
    } catch (const Error& error) {
        // Still pending, as on the disk: it is delivered again, and the game confirms it then.
        ledger_ = before;
        logWarning("[Store] the ledger cannot be written, so {} stays pending: {}", order.transactionId,
                   error.what());
        return;
    }

    // Erasing the id makes the extra delivery happen once. It comes after the confirmation is on
    // disk, so the game meets an order it has already finished.
    if (std::erase(duplicates_, order.transactionId) > 0)
        others_.queue->post([this, alive = alive_, order] {
            if (*alive) purchasePending.raise(order);
        });
}

void LocalStore::fetchPurchases() {
    if (!connected_) fail("the store is not connected");
    others_.faults->answer(
        "store.fetch",
        [this, alive = alive_](Outcome outcome) {
            if (!*alive) return;
            // A failed fetch has no event of its own and is told through disconnected.
            if (outcome != Outcome::Succeeded) return disconnected.raise();
            std::vector<StoreOrder> orders;
            // Restores what the player owns for good. Unconfirmed orders are not among them; those
            // come through purchasePending after a connect.
            for (const LedgerEntry& entry : ledger_)
                if (entry.confirmed && !entry.consumable) orders.push_back(entry.order);
            purchasesFetched.raise(orders);
        },
        answerSeconds);
}

std::vector<StoreOrder> LocalStore::unconfirmed() const {
    std::vector<StoreOrder> orders;
    for (const LedgerEntry& entry : ledger_)
        if (!entry.confirmed) orders.push_back(entry.order);
    return orders;
}

// An order with an empty cart names no product, so it is skipped before front() is called.
std::vector<std::string> LocalStore::owned() const {
    std::vector<std::string> ids;
    for (const LedgerEntry& entry : ledger_)
        if (entry.confirmed && !entry.consumable && !entry.order.cart.empty())
            ids.push_back(entry.order.cart.front());
    return ids;
}

// A product that isn't among the definitions counts as consumable, so its order leaves the ledger
// when confirmed. Ledger entries keep the answer given at purchase, even if the definitions change
// later.
bool LocalStore::isConsumable(const std::string& productId) const {
    const auto found = std::ranges::find(definitions_, productId, &StoreProductDefinition::id);
    return found == definitions_.end() || found->consumable;
}

// The pointer leads into ledger_ and is lost once entries are added or removed.
LocalStore::LedgerEntry* LocalStore::find(const std::string& transactionId) {
    const auto found = std::ranges::find_if(
        ledger_, [&](const LedgerEntry& entry) { return entry.order.transactionId == transactionId; });
    return found == ledger_.end() ? nullptr : &*found;
}

bool LocalStore::owns(const std::string& productId) const {
    return std::ranges::count(owned(), productId) > 0;
}

// Compares what the cart holds, so an order with an empty cart or the unknown product's id doesn't
// block the product that was bought.
bool LocalStore::hasUnconfirmed(const std::string& productId) const {
    return std::ranges::any_of(ledger_, [&](const LedgerEntry& entry) {
        return !entry.confirmed && !entry.order.cart.empty() && entry.order.cart.front() == productId;
    });
}

// Building the store already reads the ledger and the device, so both services have to be set in
// others.
std::shared_ptr<LocalStore> makeLocalStore(const Services& others, const std::string& catalogue,
                                           LocalStore::IdSource ids) {
    return std::make_shared<LocalStore>(others, catalogue, ids);
}

} // namespace qv
