/*
 * Turns the upgrade table into prices and percent values, and sells levels against the saved
 * UpgradeLv array. RefreshBalance loads the table into shared curves and empties what was computed
 * from the old one; the value and price getters then fill their caches on demand. Upgrade is the
 * path for a purchase: check, pay, raise the level, recalculate the squad, then tell the
 * listeners. Until boot completes, Sys() is null and the getters return neutral values.
 */
#include "game/economy/upgrade_system.h"

#include "game/boot/game_root.h"
#include "game/economy/balance.h"
#include "game/economy/currency_system.h"
#include "game/economy/table_number.h"
#include "game/save/array_repair.h"
#include "game/save/progression_data_model.h"
#include "game/save/user_data_system.h"
#include "game/squad/unit_manager.h"
#include "game/tables/define.h"
#include "game/tables/upgrade_tables.h"

namespace qv {
namespace {

constexpr int neutral = 100;
constexpr int shownDigits = 3;

struct PriceCurve {
    int MaxLv = 0;
    Vexnum PriceBaseIV, PriceGrowthIV;
};

bool ready = false;
std::array<PriceCurve, UpgradeSystem::TypeCount> prices;
// Before the table is loaded, the step and MaxLv are 0, so every level reads 100.
UpgradeSystem::CountCurve _speed{.Base = neutral};
Vexnum _powerMultIV, _moneyMultIV;

bool isKnown(Upgrade_type type) {
    return type >= Upgrade_type::Power && type <= Upgrade_type::Money;
}

int indexOf(Upgrade_type type) {
    return isKnown(type) ? static_cast<int>(type) : 0;
}

// Each level starts from the truncated one before it.
Vexnum grownTo(std::vector<Vexnum>& curve, const Vexnum& multiplier, int lv) {
    // Truncation compounds, so a level can't be computed by a direct power. From 100 with a
    // multiplier of 1.1 the curve runs 100, 110, 121, 133, 146, 160, where 100 * 1.1^5 would give
    // 161. An empty curve means that no table has been loaded.
    if (curve.empty()) return neutral;
    while (std::ssize(curve) <= lv) curve.push_back((curve.back() * multiplier).ToPrecision(shownDigits));
    return curve[std::max(lv, 0)];
}

} // namespace

int UpgradeSystem::CountCurve::ValueAt(int lv) const {
    // The level is held between 0 and MaxLv. The double keeps a large product from overflowing
    // before saturate brings it into int range. Base 100 with 5 per level and MaxLv 10 gives 150
    // at level 12.
    return saturate(Base + std::max(std::min(lv, MaxLv), 0) * double(AddPerLv));
}

void UpgradeSystem::Init() {
    repairArray(Data().UpgradeLv, TypeCount);
    RefreshBalance();
}

void UpgradeSystem::RefreshBalance() {
    const MainUpgradeInfo* table = MainUpgradeInfo::Resolve();
    if (!table) return;
    const std::array rows{table->GetData(0), table->GetData(1), table->GetData(2)};
    const auto [power, speed, money] = rows;
    // All three rows are needed before anything is written, so a partial table leaves the previous
    // balance whole.
    if (!power || !speed || !money) return;

    for (int i = 0; i < TypeCount; ++i)
        prices[i] = {rows[i]->max_lv, asWritten(rows[i]->price_base), asWritten(rows[i]->price_growth)};
    _speed = {saturate(speed->value_base), saturate(speed->value_mult), speed->max_lv};
    _powerMultIV = asWritten(power->value_mult);
    _moneyMultIV = asWritten(money->value_mult);
    // Each curve restarts with level 0 alone; grownTo appends the rest as levels are asked for.
    _powerCurve = {Vexnum(asWritten(power->value_base))};
    _moneyCurve = {Vexnum(asWritten(money->value_base))};
    // Remembered prices belong to the old table, or are zeros stored before there was one.
    _priceMemo = {};
    if (const Define* define = Define::Resolve())
        speedStagePenalty_ = readBalance<Balance::Upgrade>(*define).SpeedStagePenalty;
    ready = true;
}

Event<int>& UpgradeSystem::OnUpgraded() {
    return GameRoot::Instance().upgradeSystem().onUpgraded_;
}

int UpgradeSystem::SpeedStagePenalty() {
    const GameRoot* root = GameRoot::GetInstance();
    return root ? root->upgradeSystem().speedStagePenalty_ : 0;
}

UpgradeSystem* UpgradeSystem::Sys() {
    return GameRoot::LoadComplete() ? &GameRoot::Instance().upgradeSystem() : nullptr;
}

ProgressionDataModel& UpgradeSystem::Data() {
    return UserDataSystem::Get<ProgressionDataModel>();
}

bool UpgradeSystem::BalanceReady() {
    return ready;
}

bool UpgradeSystem::canAfford(Upgrade_type type) {
    // The isKnown check matters because indexOf maps an unknown type to 0, which would make it buy
    // Power.
    return isKnown(type) && !is_MaxLv(type) && CurrencySystem::Money() >= Price_return(type);
}

bool UpgradeSystem::Upgrade(Upgrade_type type) {
    if (!Sys() || !canAfford(type)) return false;
    // Pay before raising the level: Price_return reads the current level and would charge for the
    // next one.
    CurrencySystem::Lose_Money(Price_return(type));
    ++Data().UpgradeLv[indexOf(type)];
    // The cache and the squad are refreshed after the level has risen and before the event, so
    // listeners see the new values.
    if (type == Upgrade_type::Money) CurrencySystem::InvalidateMoneyCache();
    Unit_manager::Balance_Reload();
    OnUpgraded().raise(indexOf(type));
    return true;
}

void UpgradeSystem::Reset_Upgrade() {
    Firse_reload(std::vector<int>(TypeCount));
}

void UpgradeSystem::Firse_reload(const std::vector<int>& levels) {
    // Extra entries are ignored, and types without an entry keep their level.
    for (int i = 0; i < TypeCount && i < std::ssize(levels); ++i) Data().UpgradeLv[i] = levels[i];
    OnUpgraded().raise(-1);
}

int UpgradeSystem::Lv_return(Upgrade_type type) {
    return Sys() ? Data().UpgradeLv.valueOr(static_cast<int>(type), 0) : 0;
}

int UpgradeSystem::MaxLv_return(Upgrade_type type) {
    return prices[indexOf(type)].MaxLv;
}

Vexnum UpgradeSystem::PriceAtLv(Upgrade_type type, int lv) {
    return Sys() ? Sys()->PriceAt(type, lv) : CalcPriceOf(type, lv);
}

Vexnum UpgradeSystem::PriceAt(Upgrade_type type, int lv) {
    lv = std::max(lv, 0);
    // Negative levels have become 0 by now, so they share that entry.
    auto& memo = _priceMemo[indexOf(type)];
    if (const auto found = memo.find(lv); found != memo.end()) return found->second;
    return memo.emplace(lv, CalcPriceOf(type, lv)).first->second;
}

Vexnum UpgradeSystem::CalcPriceOf(Upgrade_type type, int lv) {
    const PriceCurve& curve = prices[indexOf(type)];
    // The placeholder 0 doesn't make upgrades free: MaxLv is 0 as well until the table is ready,
    // so is_MaxLv holds and canAfford refuses.
    return ready ? GeoPrice(curve.PriceBaseIV, curve.PriceGrowthIV, lv) : Vexnum(0);
}

Vexnum UpgradeSystem::GeoPrice(const Vexnum& priceBase, const Vexnum& growth, int lv) {
    // Unlike the value curves, this cuts digits only once, at the end. A base of 1000 with growth
    // 1.5 at level 3 gives 3375, which becomes 3370.
    return (priceBase * MathVexnum::Pow(growth, std::max(lv, 0)))
        .DiscardDecimal_return()
        .ToPrecision(shownDigits);
}

Vexnum UpgradeSystem::Power_return() {
    return Sys() ? Sys()->PowerAt(Lv_return(Upgrade_type::Power)) : neutral;
}

int UpgradeSystem::AtkSpeed_return() {
    return Sys() ? AtkSpeedAt(Lv_return(Upgrade_type::AtkSpeed)) : neutral;
}

Vexnum UpgradeSystem::PowerAt(int lv) {
    return grownTo(_powerCurve, _powerMultIV, std::min(lv, MaxLv_return(Upgrade_type::Power)));
}

Vexnum UpgradeSystem::MoneyAt(int lv) {
    return grownTo(_moneyCurve, _moneyMultIV, std::min(lv, MaxLv_return(Upgrade_type::Money)));
}

Vexnum UpgradeSystem::MoneyAtLv(int lv) {
    return Sys() ? Sys()->MoneyAt(lv) : neutral;
}

int UpgradeSystem::AtkSpeedAt(int lv) {
    return _speed.ValueAt(lv);
}

std::string UpgradeSystem::Value_str_Return(Upgrade_type type) {
    switch (type) {
    case Upgrade_type::Power: return Power_return().Vexnum_change();
    case Upgrade_type::AtkSpeed: return std::to_string(AtkSpeed_return());
    case Upgrade_type::Money: return Money_return().Vexnum_change();
    }
    return {};
}

} // namespace qv
