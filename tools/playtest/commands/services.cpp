/*
 * Adds script commands that set up situations a player would otherwise meet by chance: failed,
 * slow or odd answers from the local providers, the bottom banner and the rating prompt. A fault
 * is armed ahead of time, so the command itself buys or loads nothing, and a later step of the
 * script has to make the call that meets it. Nothing refers to the table by name, so building its
 * entries at program start is what makes them known to Command::run.
 */
#include "game/ads/admob.h"
#include "game/online/review_system.h"
#include "playtest/command.h"
#include "services/local/local_store.h"
#include "services/service_faults.h"

#include <map>

namespace qv {
namespace {

// The store's own faults, by the name a script gives them.
void storeFault(std::string_view name) {
    // The cast is unchecked, so it holds only while the store provider in use is a LocalStore.
    auto& store = static_cast<LocalStore&>(*services().store);
    using enum PurchaseFailureReason;
    const std::map<std::string_view, OrderFault> orders{{"disconnect", OrderFault::Disconnect},
                                                        {"duplicate", OrderFault::DuplicateTransaction},
                                                        {"empty-cart", OrderFault::EmptyCart},
                                                        {"unknown-product", OrderFault::UnknownProduct},
                                                        {"broken-receipt", OrderFault::BrokenReceipt}};
    // Order faults are armed in the store itself and leave the shared fault list untouched.
    if (const auto found = orders.find(name); found != orders.end()) return store.nextOrder(found->second);
    // These two need both steps: the store is told which reason to give, and the shared list is
    // told to fail the purchase.
    if (name == "declined" || name == "unavailable") {
        store.failNext(name == "declined" ? PaymentDeclined : PurchasingUnavailable);
        return services().faults->next("store.purchase", Fault::Fail);
    }
    const std::map<std::string_view, Fault> faults{
        {"cancel", Fault::Cancel}, {"stall", Fault::Stall}, {"twice", Fault::AnswerTwice}};
    const auto found = faults.find(name);
    // fail throws, so the iterator is not used when the name was in neither map.
    if (found == faults.end()) fail("there is no store fault '{}'", name);
    services().faults->next("store.purchase", found->second);
}

const Command commands[] = {
    {"store-fault WHAT",
     "the next purchase: declined, unavailable, cancel, stall, twice, disconnect, duplicate, empty-cart, "
     "unknown-product or broken-receipt",
     [](Player&, const Arguments& args) { storeFault(args.word(0)); }},
    {"fail-service CALL", "the next such call of a local provider fails (ads.load, ads.show)",
     [](Player&, const Arguments& args) { services().faults->next(std::string(args.word(0)), Fault::Fail); }},
    {"slow-service CALL S", "every such call takes S seconds",
     [](Player&, const Arguments& args) {
         services().faults->delay(std::string(args.word(0)), args.seconds(1));
     }},
    {"banner ON", "want the bottom banner (on) or not (off), as a side mode would",
     [](Player&, const Arguments& args) {
         if (!Admob::instance) fail("there is no ads manager");
         const std::string_view wanted = args.word(0);
         // Checked first because the next line takes whatever is not "on" as off; "On" would
         // otherwise hide the banner.
         if (wanted != "on" && wanted != "off") fail("say on or off, not '{}'", wanted);
         wanted == "on" ? Admob::instance->ShowBannerAd() : Admob::instance->HideBannerAd();
     }},
    {"review", "ask for a rating now, as the first win of level 1-3 after a rebirth does (once ever)",
     [](Player&, const Arguments&) { ReviewSystem::TryOpenPanel(); }},
};

} // namespace
} // namespace qv
