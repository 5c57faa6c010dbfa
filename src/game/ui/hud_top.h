#pragma once

#include "engine/assets/sprite.h"
#include "game/economy/reward.h"
#include "game/ui/currency_effect.h"
#include "game/ui/ui_base.h"

namespace qv {

class HudCurrencyComponent;

// The currency bar. Points are in the UI's world space.
class HudTop final : public UIBase {
public:
    static constexpr std::string_view UIPath = "UI/HudTop";
    static constexpr ShowFlag DefaultFlags = ShowFlag::Money | ShowFlag::Dia;

    void SetHUDCurrency(ShowFlag flags);
    // Shows more slots for a time, in real seconds.
    void ShowFlagForDuration(ShowFlag flag, float duration);
    // Flies icons to `to`, or else into the currency's slot, whose number waits for them.
    void ShowCurrencyEffect(const Reward& reward, Vec2 from, std::optional<Vec2> to = {},
                            RewardEffectSize size = RewardEffectSize::Full);
    void HoldSlotDisplay(RewardType type);
    Sprite GetIconSprite(RewardType type) const;
    Vec2 SemiCenterPosition() const { return (hudSemiCenter ? *hudSemiCenter : node()).worldPosition(); }
    float RollDelayOnEffect() const { return rollDelayOnEffect; }

    void OnShowBefore() override;

private:
    void onCreate() override;
    void onEnable() override;
    HudCurrencyComponent* slotOf(RewardType type) const;
    void refreshSlots();
    void SetShowFlags(ShowFlag flags, bool immediate);
    Step spawnIcons(CurrencyEffect::Parameters flight, int count);
    void onLanding(Vec2 position);
    void onLateUpdate() override;
    void sortFlight();

    Ref<HudCurrencyComponent> money, dia, ruby, petCoin;
    Ref<Node> currencyEffectParent, hudSemiCenter;
    Ref<CurrencyEffectDestination> currencyEffectDest;
    float rollDelayOnEffect = 0.8f;
    int smallEffectCount = 5;
    // Stacks the shown slots downwards instead of leaving them to the layout.
    bool useCodeSlotLayout = false;
    float slotGap = 80;
    FIELDS_WITH(UIBase, money, dia, ruby, petCoin, currencyEffectParent, hudSemiCenter, currencyEffectDest,
                rollDelayOnEffect, smallEffectCount, useCodeSlotLayout, slotGap)

    ShowFlag currentFlags = DefaultFlags;
    std::optional<ShowFlag> overridingFlags;
    StepHandle overrideRoutine;
    // The screens that were open when the last flight began: it draws just above them, and under any screen
    // that opens later.
    std::vector<Ref<UIBase>> flightOver_;
};

} // namespace qv
