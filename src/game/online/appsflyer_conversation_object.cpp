/*
 * Listens to four callbacks of the attribution service and turns a successful conversion into a
 * call of UserSegmentAction. The other three are only logged.
 */
#include "game/online/appsflyer_conversation_object.h"

#include "base/json_depth.h"
#include "services/attribution.h"
#include "services/services.h"

#include <nlohmann/json.hpp>

namespace qv {
namespace {

auto traced(const char* tag) {
    return [tag](const std::string& text) { logInfo("[AppsFlyer] {}: {}", tag, text); };
}

} // namespace

void AppsflyerConversationObject::onCreate() {
    Attribution& service = *services().attribution;
    keep(service.conversionSucceeded.subscribe(
        [this](const std::string& json) { onConversionDataSuccess(json); }));
    keep(service.conversionFailed.subscribe(traced("onConversionDataFail")));
    keep(service.appOpenAttributed.subscribe(traced("onAppOpenAttribution")));
    keep(service.appOpenAttributionFailed.subscribe(traced("onAppOpenAttributionFailure")));
}

void AppsflyerConversationObject::onConversionDataSuccess(const std::string& json) const {
    traced("onConversionDataSuccess")(json);
    // Tested on the raw text, before the parser builds a tree from it.
    if (nestsTooDeep(json, "the conversion data")) return;
    // With exceptions off, malformed text gives a discarded value, which fails the object test
    // below.
    const auto data = nlohmann::json::parse(json, nullptr, false);
    if (!data.is_object() || !UserSegmentAction) return;

    // A missing key and a null are both empty. Values that are not strings become their JSON text,
    // so true gives "true".
    const auto text = [&data](const char* key) -> std::optional<std::string> {
        const auto found = data.find(key);
        if (found == data.end() || found->is_null()) return std::nullopt;
        return found->is_string() ? found->get<std::string>() : found->dump();
    };
    // Only af_status keeps the difference between absent and empty; the other three fall back to
    // "".
    UserSegmentAction(text("campaign").value_or(""), text("media_source").value_or(""),
                      text("install_time").value_or(""), text("af_status"));
}

} // namespace qv
