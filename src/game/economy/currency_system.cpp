/*
 * Keeps the player's five amounts in the saved currency module and pays income into them. Getters
 * and setters go through a View, which parses a stored amount again only after its text has
 * changed and tells listeners as soon as the wallet changes it. Changes made in the module
 * directly reach them through PublishChanges. Base income passes through MoneyValue_return, which
 * applies the lasting bonuses and the buff, before Get_Money_Raw adds it. The save must be loaded
 * before an amount is read, or wallet() fails.
 */
#include "game/economy/currency_system.h"

#include "game/ads/buff_system.h"
#include "game/adventure/relic_system.h"
#include "game/boot/gamemanager.h"
#include "game/economy/income_bonuses.h"
#include "game/economy/upgrade_system.h"
#include "game/online/apps_flyer_init.h"
#include "game/pets/pet_system.h"
#include "game/rebirth/rebirth_system.h"
#include "game/save/user_data_system.h"
#include "game/skins/skin_system.h"

#include <deque>

namespace qv {
namespace {

constexpr int moneyBuffFactor = 3;
constexpr double gemSaveInterval = 5;

// The map and the queue hold the same keys. The queue supplies the order of insertion, which the
// map lacks, so a change to one must be made to the other.
std::unordered_map<std::string, Vexnum> _moneyCache;
std::deque<std::string> _moneyCacheKeys;

bool moneyBuffActive() {
    return BuffSystem::IsBuffActive(AD_Type::Money_Buff);
}

// The buff comes after the percentages: income of 200 once they are applied pays 600 while it is
// active.
Vexnum withBonuses(const Vexnum& base) {
    const Vexnum income = IncomeBonuses::current().appliedTo(base);
    return moneyBuffActive() ? income * moneyBuffFactor : income;
}

Vexnum atLeastZero(const Vexnum& value) {
    return value.sign() < 0 ? Vexnum(0) : value;
}

// Saves at most once per gemSaveInterval: after a save at 12:00:00, a change at 12:00:03 is not
// saved here, and one at 12:00:05 is. Callers change the balance first, so that the save contains
// it.
void saveAfterGemChange() {
    const DateTime now = Time::localNow();
    if ((now - CurrencySystem::LastSaveDate).totalSeconds() < gemSaveInterval) return;
    CurrencySystem::LastSaveDate = now;
    Gamemanager::SaveGame();
}

void reportSpend(CurrencySystem::DiaUse_Type useType, int amount, const char* currency, int balance) {
    AppsFlyerInit::SendLog_UseGem(static_cast<int>(useType), amount, currency, balance);
}

CurrencyDataModel& wallet() {
    CurrencyDataModel* module = UserDataSystem::find<CurrencyDataModel>();
    if (!module) fail("the wallet is read before the save has loaded");
    return *module;
}

Vexnum amountOf(const VexnumDataModel& stored) {
    return stored.ToVexnum();
}
int amountOf(int stored) {
    return stored;
}

void store(VexnumDataModel& stored, const Vexnum& value) {
    stored.SetFrom(value);
}
void store(int& stored, int value) {
    stored = value;
}

// Compares the stored form itself, which spares View::value a parse on each read. The int
// overloads let the same View template serve plain counts.
bool sameText(const VexnumDataModel& a, const VexnumDataModel& b) {
    return a.Exponent == b.Exponent && a.Digits == b.Digits;
}
bool sameText(int a, int b) {
    return a == b;
}

} // namespace

template <class T, class Stored>
Stored& CurrencySystem::View<T, Stored>::stored() const {
    return wallet().*field_;
}

template <class T, class Stored>
T CurrencySystem::View<T, Stored>::value() const {
    const Stored& now = stored();
    if (!read_ || !sameText(read_->first, now)) read_.emplace(now, amountOf(now));
    return read_->second;
}

template <class T, class Stored>
void CurrencySystem::View<T, Stored>::set(const T& value) {
    if (!(value == this->value())) assign(value);
}

template <class T, class Stored>
void CurrencySystem::View<T, Stored>::assign(const T& value) {
    // Has to be worked out before the store, since value() would afterwards read the new amount
    // and find no change.
    const bool changed = !(value == this->value());
    Stored& now = stored();
    store(now, value);
    // Kept as given: the stored text reads back as an equal amount, and this one keeps its precision.
    read_.emplace(now, value);
    // told_ stays as it was here. If the module itself went from 5 to 7 before assign(7), publish
    // still finds 5 in told_ and tells of the 7.
    if (!changed) return;
    // Set before the listeners run: one of them may change the amount again, and its newer told_
    // must not be overwritten by this older value.
    told_ = value;
    changed_.raise(value);
}

template <class T, class Stored>
Subscription CurrencySystem::View<T, Stored>::subscribe(std::function<void(const T&)> listener) {
    Subscription subscription = changed_.subscribe(listener);
    const T now = value();
    told_ = now;
    listener(now);
    return subscription;
}

template <class T, class Stored>
void CurrencySystem::View<T, Stored>::publish() {
    if (!UserDataSystem::find<CurrencyDataModel>()) return;
    const T now = value();
    if (told_ && *told_ == now) return;
    // With told_ empty nobody has heard an amount yet, so the first publish only records a
    // starting point and raises nothing.
    const bool heardBefore = told_.has_value();
    told_ = now;
    if (heardBefore) changed_.raise(now);
}

// The View members are defined in this source file, so each pair of types in use must be
// instantiated here; another pair would fail to link.
template class CurrencySystem::View<Vexnum, VexnumDataModel>;
template class CurrencySystem::View<int, int>;

void CurrencySystem::StartNewWallet() {
    // Writes to the module and not through the views, so listeners hear of the zeros at the next
    // PublishChanges.
    CurrencyDataModel& module = wallet();
    for (VexnumDataModel* amount : {&module.Money, &module.MoneyAccum, &module.Ruby})
        amount->SetFrom(Vexnum(0));
}

void CurrencySystem::PublishChanges() {
    MoneyRx.publish();
    RubyRx.publish();
    MoneyAccumRx.publish();
    DiaRx.publish();
    PetCoinRx.publish();
}

void CurrencySystem::Get_Money(const Vexnum& value) {
    Get_Money_Raw(MoneyValue_return(value));
}

void CurrencySystem::Get_Money(const Vexnum& value, Vec2 position) {
    const Vexnum paid = MoneyValue_return(value);
    Get_Money_Raw(paid);
    Gamemanager::Money_Txt_Spawn(DropText(paid), position);
}

void CurrencySystem::Get_Money(const Vexnum& value, Vec2 position, const std::string& text) {
    Get_Money(value);
    Gamemanager::Money_Txt_Spawn(text, position);
}

void CurrencySystem::Get_Money_Raw(const Vexnum& value) {
    // The accumulated amount goes first, because setMoney calls its listeners at once and they may
    // read Money_Accum.
    setMoney_Accum(Money_Accum() + value);
    setMoney(Money() + value);
}

void CurrencySystem::Get_Ruby(const Vexnum& value) {
    setRuby(Ruby() + value);
}

void CurrencySystem::Get_Dia(int value) {
    // The sum is made in double, so that 2,147,483,647 + 1 does not overflow an int before
    // saturate brings it back to one.
    setDia(saturate(static_cast<double>(Dia()) + value));
    saveAfterGemChange();
}

void CurrencySystem::Get_Dia(int value, Vec2 position) {
    Get_Dia(value);
    Gamemanager::Dia_Txt_Spawn(value, position);
}

void CurrencySystem::Get_PetCoin(int value) {
    setPetCoin(saturate(static_cast<double>(PetCoin()) + value));
}

void CurrencySystem::Lose_Money(const Vexnum& value) {
    setMoney(atLeastZero(Money() - value));
}

void CurrencySystem::Lose_Ruby(const Vexnum& value) {
    setRuby(atLeastZero(Ruby() - value));
}

void CurrencySystem::Lose_Dia(int value, DiaUse_Type useType) {
    setDia(saturate(static_cast<double>(Dia()) - value));
    // Reported after the deduction, so the balance sent is what remains.
    reportSpend(useType, value, "g", Dia());
    saveAfterGemChange();
}

void CurrencySystem::Lose_PetCoin(int value) {
    setPetCoin(std::max(0, saturate(static_cast<double>(PetCoin()) - value)));
    reportSpend(DiaUse_Type::Pet, value, "r", PetCoin());
}

Vexnum CurrencySystem::MoneyValue_return(const Vexnum& value) {
    // The key contains every bonus as well as the base amount, so a changed bonus misses the old
    // entry instead of returning a stale result.
    std::string key = GetMoneyCacheKey(value);
    if (const auto found = _moneyCache.find(key); found != _moneyCache.end()) return found->second;

    const Vexnum income = withBonuses(value);
    // Drops the entry added first, however often it was used. At 50 entries one leaves before one
    // enters, so the cache stays at 50.
    if (std::ssize(_moneyCache) >= MoneyCacheMaxSize) {
        _moneyCache.erase(_moneyCacheKeys.front());
        _moneyCacheKeys.pop_front();
    }
    _moneyCache.emplace(key, income);
    _moneyCacheKeys.push_back(std::move(key));
    return income;
}

std::string CurrencySystem::GetMoneyCacheKey(const Vexnum& value) {
    return fmt::format("{}|{}|{}|{}|{}|{}|{}", value.ToString(), UpgradeSystem::Money_return().ToString(),
                       RebirthSystem::Money_return().ToString(), SkinSystem::Money_Accum(),
                       PetSystem::Pet_Money_Accum(), RelicSystem::Money_Value().ToString(),
                       moneyBuffActive() ? "True" : "False");
}

void CurrencySystem::InvalidateMoneyCache() {
    // Both are cleared together: with the queue alone emptied, a full map would make
    // MoneyValue_return take the front of an empty queue.
    _moneyCache.clear();
    _moneyCacheKeys.clear();
}

std::string CurrencySystem::DropText(const Vexnum& value) {
    if (value.isZero()) return "0";
    // A payment of 0.4 shows as "1", so that a small gain does not look like nothing; larger
    // amounts lose their fraction.
    return value < 1 ? "1" : value.DiscardDecimal_return().Vexnum_change();
}

void CurrencySystem::Money_Reset() {
    setMoney_Accum(0);
    setMoney(0);
}

} // namespace qv
