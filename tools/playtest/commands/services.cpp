#include "game/ads/admob.h"
#include "game/online/review_system.h"
#include "playtest/command.h"
#include "services/service_faults.h"

namespace qv {
namespace {

const Command commands[] = {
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
         if (wanted != "on" && wanted != "off") fail("say on or off, not '{}'", wanted);
         wanted == "on" ? Admob::instance->ShowBannerAd() : Admob::instance->HideBannerAd();
     }},
    {"review", "ask for a rating now, as the first win of level 1-3 after a rebirth does (once ever)",
     [](Player&, const Arguments&) { ReviewSystem::TryOpenPanel(); }},
};

} // namespace
} // namespace qv
