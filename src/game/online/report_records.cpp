/*
 * Reads the store's order id from a receipt that nests JSON as text inside JSON.
 */
#include "game/online/report_records.h"

#include "base/json_depth.h"
#include "base/log.h"

#include <nlohmann/json.hpp>

namespace qv {

std::string storeOrderId(const PurchaseOrder& order) {
    using Json = nlohmann::json;
    const auto parse = [](const std::string& text) {
        refuseDeepJson(text, "a store receipt");
        return Json::parse(text);
    };
    // Each layer is a string that must be parsed again. A missing key or a value of another type
    // throws, which leads to the transaction id.
    const auto unwrap = [&parse](const Json& wrapper, const char* key) {
        return parse(wrapper.at(key).get<std::string>());
    };
    try {
        return unwrap(unwrap(parse(order.receipt), "Payload"), "json").value("orderId", "");
    } catch (const std::exception& error) {
        logWarning("[AppsFlyer] orderId 파싱 실패, fallback 사용: {}", error.what());
        return order.transactionId;
    }
}

} // namespace qv
