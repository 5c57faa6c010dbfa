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
};

} // namespace
} // namespace qv
