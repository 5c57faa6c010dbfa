/*
 * Drives the currency bar from three sides: wallet streams feed amounts to the slots, show flags
 * decide which slots are visible, and reward effects fly icons in while the slot's number waits. A
 * temporary override of the flags lies over the screen's own flags and gives way to them when its
 * time is up. During a flight the icons' canvas is sorted again each late update against the
 * screens the flight started over.
 */
#include "game/ui/hud_top.h"

#include "game/boot/game_root.h"
#include "game/boot/preloader.h"
#include "game/economy/currency_system.h"
#include "game/economy/reward_system.h"
#include "game/ui/hud_currency_component.h"
#include "game/ui/ui_order.h"
#include "game/ui/ui_system.h"
#include "game/ui/wallet_labels.h"

namespace qv {

REGISTER_COMPONENT(HudTop)

namespace {

constexpr RewardType currencies[] = {RewardType::Money, RewardType::Dia, RewardType::Ruby,
                                     RewardType::PetCoin};
constexpr int fullEffectCount = 60;
constexpr float slotRevealSeconds = 1.3f, volleySeconds = 0.05f, punchRadius = 40;

std::string plainDigits(const Vexnum& amount) {
    return std::to_string(static_cast<std::int64_t>(amount));
}

// A stream reports its value at subscription, which is no change.
template <class Stream, class Listener>
Subscription onChange(Stream& stream, Listener listener) {
    using T = decltype(stream.value());
    return stream.subscribe([listener, last = stream.value()](const T& value) mutable {
        if (std::exchange(last, value) != value) listener(value);
    });
}

} // namespace

void HudTop::onCreate() {
    UIBase::onCreate();
    for (RewardType type : currencies) {
        // Dia and PetCoin arrive as whole counts and show every digit; the other two go through
        // Vexnum_change.
        const bool counted = type == RewardType::Dia || type == RewardType::PetCoin;
        slotOf(type)->Init(counted ? HudCurrencyComponent::Formatter(plainDigits) : &Vexnum::Vexnum_change,
                           [type] { GameRoot::Instance().rewardSystem().OnCurrencyInsufficient(type); });
    }
    currencyEffectParent->getOrAdd<Canvas>().sortAt(UIOrder::CurrencyFly);
    if (currencyEffectDest) currencyEffectDest->node().getOrAdd<Canvas>().sortAt(UIOrder::CurrencyFly);
}

void HudTop::onEnable() {
    // Has to write the current amounts itself, since the subscriptions below pass on only later
    // changes.
    refreshSlots();
    whileEnabled(
        onChange(CurrencySystem::MoneyRx, [this](const Vexnum& now) { money->SetValue(now, false); }));
    whileEnabled(onChange(CurrencySystem::DiaRx, [this](int now) { dia->SetValue(exactCount(now), false); }));
    whileEnabled(onChange(CurrencySystem::RubyRx, [this](const Vexnum& now) { ruby->SetValue(now, false); }));
    whileEnabled(
        onChange(CurrencySystem::PetCoinRx, [this](int now) { petCoin->SetValue(exactCount(now), false); }));
}

void HudTop::OnShowBefore() {
    UIBase::OnShowBefore();
    refreshSlots();
    overridingFlags.reset();
    SetShowFlags(currentFlags, true);
}

void HudTop::refreshSlots() {
    // ForceRefresh also ends a hold and a running roll, so no slot comes back frozen.
    money->ForceRefresh(CurrencySystem::Money());
    dia->ForceRefresh(exactCount(CurrencySystem::Dia()));
    ruby->ForceRefresh(CurrencySystem::Ruby());
    petCoin->ForceRefresh(exactCount(CurrencySystem::PetCoin()));
}

HudCurrencyComponent* HudTop::slotOf(RewardType type) const {
    switch (type) {
    case RewardType::Money: return money;
    case RewardType::Dia: return dia;
    case RewardType::Ruby: return ruby;
    case RewardType::PetCoin: return petCoin;
    default: return nullptr;
    }
}

void HudTop::SetHUDCurrency(ShowFlag flags) {
    currentFlags = flags;
    // During an override the new flags are only stored; the end of the override applies them.
    if (!overridingFlags) SetShowFlags(flags, false);
}

void HudTop::ShowFlagForDuration(ShowFlag flag, float duration) {
    // Without an override, a slot that is already shown needs nothing. With one running, the call
    // goes on even then, because it restarts the time.
    if (!overridingFlags && (currentFlags | flag) == currentFlags) return;
    // Overrides add up: with Money and Dia as the base, Ruby and then PetCoin show all four until
    // the later call's time runs out.
    overridingFlags = overridingFlags.value_or(currentFlags) | flag;
    SetShowFlags(*overridingFlags, false);
    overrideRoutine.stop();
    overrideRoutine = afterReal(duration, [this] {
        overridingFlags.reset();
        SetShowFlags(currentFlags, false);
    });
}

void HudTop::SetShowFlags(ShowFlag flags, bool immediate) {
    float y = 0;
    for (RewardType type : currencies) {
        const bool shown = hasFlag(flags, RewardSystem::ToShowFlag(type));
        slotOf(type)->SetActive(shown);
        // Only shown slots take a row: with a gap of 80 they stand at 0, -80 and -160, whichever
        // currencies they are.
        if (shown && useCodeSlotLayout) slotOf(type)->SetAnchoredY(std::exchange(y, y - slotGap), immediate);
    }
}

void HudTop::HoldSlotDisplay(RewardType type) {
    if (auto* slot = slotOf(type)) slot->HoldDisplay();
}

Sprite HudTop::GetIconSprite(RewardType type) const {
    const auto* slot = slotOf(type);
    return slot ? slot->IconSprite() : Sprite();
}

void HudTop::ShowCurrencyEffect(const Reward& reward, Vec2 from, std::optional<Vec2> to,
                                RewardEffectSize size) {
    // Null for a reward that has no slot here; the roll and the reveal are then skipped.
    auto* slot = slotOf(reward.type);
    const bool flies = reward.amount >= 1;
    // Even with nothing to fly: a held number would otherwise stay frozen.
    if (slot) slot->DelayRoll(flies ? rollDelayOnEffect : 0);
    if (!flies) return;

    flightOver_.clear();
    for (UIBase* open : ui().openUIs()) flightOver_.emplace_back(open);
    sortFlight();

    CurrencyEffect::Parameters flight;
    flight.sprite = GetIconSprite(reward.type);
    flight.from = from;
    flight.to = to;
    if (slot && !to) {
        flight.targetTransform = &slot->landingPoint();
        ShowFlagForDuration(RewardSystem::ToShowFlag(reward.type), slotRevealSeconds);
    }
    const int most = size == RewardEffectSize::Small ? smallEffectCount : fullEffectCount;
    // One icon per unit up to the cap: a full-size reward of 8 asks for 8 icons, one of 5000 for
    // 60. The comparison comes before the cast, so a huge amount never has to fit an int.
    start(spawnIcons(flight, reward.amount >= most ? most : static_cast<int>(reward.amount)));
}

void HudTop::onLateUpdate() {
    if (!flightOver_.empty()) sortFlight();
}

// Screens are sorted anew as they open and close, so this follows them until the flight's screens are gone.
void HudTop::sortFlight() {
    int order = UIOrder::HudTop;
    // Drops screens that are gone or inactive. Once none is left, onLateUpdate stops sorting.
    std::erase_if(flightOver_, [](const Ref<UIBase>& open) { return !open || !open->node().activeSelf(); });
    for (const UIBase* open : flightOver_)
        if (const Canvas* canvas = open->node().get<Canvas>()) order = std::max(order, canvas->sortingOrder);
    // The cap applies before the half step is added, so the result can reach half a step above
    // CurrencyFly but no further.
    order = std::min(order, UIOrder::CurrencyFly) + UIOrder::Step / 2;
    currencyEffectParent->getOrAdd<Canvas>().sortAt(order);
    if (currencyEffectDest) currencyEffectDest->node().getOrAdd<Canvas>().sortAt(order);
}

Step HudTop::spawnIcons(CurrencyEffect::Parameters flight, int count) {
    // 60 icons come in 10 volleys of 6, and 5 icons in 5 volleys of one. The lower bound of one
    // keeps the division below from dividing by zero when there are fewer than ten.
    const int perVolley = std::max(1, count / 10);
    for (int volley = 0; volley < count / perVolley; ++volley) {
        co_await realSeconds(volleySeconds);
        // Only the first icon of a volley gets the callback, so six icons arriving together cause
        // one landing.
        flight.onEnd = [this](Vec2 position) { onLanding(position); };
        for (int i = 0; i < perVolley; ++i) {
            GameRoot::Instance().preloader().Instantiate<CurrencyEffect>(currencyEffectParent).Set(flight);
            flight.onEnd = nullptr;
        }
    }
}

void HudTop::onLanding(Vec2 position) {
    if (currencyEffectDest) currencyEffectDest->Emit(position);
    // The slot is found by place, not by reward type, so a flight that ends away from the slots
    // punches none.
    for (RewardType type : currencies) {
        HudCurrencyComponent& slot = *slotOf(type);
        if (slot.live() && distance(slot.landingPoint().worldPosition(), position) < punchRadius)
            return slot.punch();
    }
}

} // namespace qv
