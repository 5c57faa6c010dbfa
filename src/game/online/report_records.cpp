#include "game/online/report_records.h"

#include "base/log.h"

#include <nlohmann/json.hpp>

namespace qv {

std::string storeOrderId(const PurchaseOrder& order) {
    using Json = nlohmann::json;
    const auto unwrap = [](const Json& wrapper, const char* key) {
        return Json::parse(wrapper.at(key).get<std::string>());
    };
    try {
        return unwrap(unwrap(Json::parse(order.receipt), "Payload"), "json").value("orderId", "");
    } catch (const Json::exception& error) {
        logWarning("[AppsFlyer] orderId 파싱 실패, fallback 사용: {}", error.what());
        return order.transactionId;
    }
}

} // namespace qv
