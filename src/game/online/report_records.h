#pragma once

#include <optional>
#include <string>

namespace qv {

// What the store says of a product and of an order, as far as the purchase reports need it.
struct PurchasedProduct {
    std::string id;
    std::string currencyCode;
    double localizedPrice = 0;
};

struct PurchaseOrder {
    std::string receipt;
    std::string transactionId;
};

// The configuration service's answer.
struct ConfigResp {
    int segment = 0;
    std::string rule_version, reason;
    int freecash_stage_min = 0, freecash_stage_max_hud = 0;
    int inter_stage_min = 0, offerwall_stage_min = 0, inter_cooltime = 0;
    int inter_daily_cnt_rebirth = 0, inter_daily_cnt_mine = 0, inter_daily_cnt_challenge = 0;
    int inter_daily_cnt_boss = 0, inter_daily_cnt_hunt = 0, inter_daily_cnt_whole = 0;
    int weapon_01_ad_onoff = 0, weapon_02_ad_onoff = 0;
};

// The store's own order id, or the transaction id when the receipt cannot be read.
std::string storeOrderId(const PurchaseOrder& order);

} // namespace qv
