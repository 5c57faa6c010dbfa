/*
 * Pays a reward by passing its amount to the matching CurrencySystem call, and separately has
 * HudTop animate it. The payment doesn't depend on the HUD: without one the currency still arrives
 * and only the animation is skipped. Deferred effects add up per type in _deferred until
 * FlushDeferredEffect plays them as one. Destination overrides are static, so they are shared by
 * all callers.
 */
#include "game/economy/reward_system.h"

#include "game/economy/currency_system.h"
#include "game/shop/page_shop.h"
#include "game/ui/hud_top.h"
#include "game/ui/ui_system.h"

namespace qv {

void RewardSystem::SetReward(const Reward& reward, std::optional<Vec2> effectFrom) {
    if (reward.amount.sign() <= 0) return;
    switch (reward.type) {
    case RewardType::Money:
        reward.isRaw ? CurrencySystem::Get_Money_Raw(reward.amount)
                     : CurrencySystem::Get_Money(reward.amount);
        break;
    case RewardType::Dia: CurrencySystem::Get_Dia(ClampToInt(reward.amount)); break;
    case RewardType::Ruby: CurrencySystem::Get_Ruby(reward.amount); break;
    case RewardType::PetCoin: CurrencySystem::Get_PetCoin(ClampToInt(reward.amount)); break;
    case RewardType::None: break;
    }
    if (effectFrom) ShowRewardEffect(reward, *effectFrom);
}

void RewardSystem::OnCurrencyInsufficient(RewardType) {
    ui().OpenUI<PageShop>();
}

void RewardSystem::SetRewardFromCenter(const Reward& reward) {
    SetReward(reward);
    ShowRewardEffectFromCenter(reward);
}

void RewardSystem::SetRewardDeferredEffect(const Reward& reward, RewardEffectSize size) {
    // The hold has to come before the payment, or the bar could already show the new total.
    if (HudTop* hud = GetHud()) hud->HoldSlotDisplay(reward.type);
    SetReward(reward);
    QueueRewardEffect(reward.type, reward.amount, size);
}

void RewardSystem::QueueRewardEffect(RewardType type, const Vexnum& amount, RewardEffectSize size) {
    if (amount.sign() <= 0) return;
    // One entry per type: a second reward adds to the amount, and Full wins over Small in either
    // order. Small 5 followed by Full 3 leaves a single Full effect of 8.
    const auto [entry, isNew] = _deferred.try_emplace(type, DeferredEffect{amount, size});
    if (isNew) return;
    entry->second.amount += amount;
    if (size == RewardEffectSize::Full) entry->second.size = size;
}

bool RewardSystem::FlushDeferredEffect(RewardType type, std::optional<Vec2> to) {
    // The entry leaves the map whether or not there is a HUD, so a second flush returns false
    // until something new is queued.
    const auto entry = _deferred.extract(type);
    HudTop* hud = GetHud();
    if (!entry || !hud) return false;
    hud->ShowCurrencyEffect({type, entry.mapped().amount}, hud->SemiCenterPosition(), to,
                            entry.mapped().size);
    DeferredEffectEndsAt = Time::unscaledTime() + DeferredEffectSeconds;
    return true;
}

void RewardSystem::ShowRewardEffect(const Reward& reward, Vec2 from, std::optional<Vec2> to,
                                    RewardEffectSize size) {
    if (HudTop* hud = GetHud())
        hud->ShowCurrencyEffect(reward, from, to ? to : DestinationOverrideOf(reward.type), size);
}

void RewardSystem::ShowRewardEffectFromCenter(const Reward& reward, std::optional<Vec2> to,
                                              RewardEffectSize size) {
    if (HudTop* hud = GetHud()) ShowRewardEffect(reward, hud->SemiCenterPosition(), to, size);
}

void RewardSystem::SetDestinationOverride(RewardType type, Node* target) {
    _destinationOverride[type] = target;
}

void RewardSystem::ClearDestinationOverride(RewardType type, const Node* target) {
    // Only the current target may clear the override, so a late call for an older target leaves a
    // newer one in place.
    if (_destinationOverride[type].get() == target) _destinationOverride.erase(type);
}

std::optional<Vec2> RewardSystem::DestinationOverrideOf(RewardType type) {
    const Node* target = _destinationOverride[type];
    // A target that is gone or inactive loses its override here, so it has to be set again once
    // the node is back.
    if (target && target->activeInHierarchy()) return RectCenter(target);
    _destinationOverride.erase(type);
    return std::nullopt;
}

Vec2 RewardSystem::RectCenter(const Node* node) {
    return node ? node->worldRect().center() : Vec2(0);
}

HudTop* RewardSystem::GetHud() {
    return UISystem::exists() ? ui().GetUI<HudTop>() : nullptr;
}

Sprite RewardSystem::GetRewardSprite(RewardType type) const {
    HudTop* hud = GetHud();
    return hud ? hud->GetIconSprite(type) : Sprite();
}

UIBase::ShowFlag RewardSystem::ToShowFlag(RewardType type) {
    switch (type) {
    case RewardType::Money: return UIBase::ShowFlag::Money;
    case RewardType::Dia: return UIBase::ShowFlag::Dia;
    case RewardType::Ruby: return UIBase::ShowFlag::Ruby;
    case RewardType::PetCoin: return UIBase::ShowFlag::PetCoin;
    default: return UIBase::ShowFlag::None;
    }
}

int RewardSystem::ClampToInt(const Vexnum& value) {
    // Ten digits: an int's usual five would put the limit at 2,147,400,000.
    const Vexnum limit(std::numeric_limits<int>::max(), 10);
    // The range is symmetric, from -2,147,483,647 to 2,147,483,647. An amount of 3,000,000,000
    // comes out as 2,147,483,647 instead of overflowing the cast.
    return static_cast<int>(MathVexnum::Clamp(value, -limit, limit));
}

} // namespace qv
