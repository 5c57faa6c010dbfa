#pragma once

#include "engine/assets/sprite.h"
#include "game/economy/reward.h"
#include "game/ui/ui_base.h"

#include <map>

namespace qv {

class HudTop;

// Pays rewards and flies their icons to the currency bar. Points are in the UI's world space.
class RewardSystem {
public:
    static constexpr float DeferredEffectSeconds = 1.3f;

    // Unscaled time at which the last flushed effect is over.
    double DeferredEffectEndsAt = 0;

    void SetReward(const Reward& reward, std::optional<Vec2> effectFrom = {});
    void SetRewardFromCenter(const Reward& reward);
    // Pays now; the bar keeps its old number until the effect is flushed.
    void SetRewardDeferredEffect(const Reward& reward, RewardEffectSize size = RewardEffectSize::Full);
    bool FlushDeferredEffect(RewardType type, std::optional<Vec2> to = {});

    void ShowRewardEffect(const Reward& reward, Vec2 from, std::optional<Vec2> to = {},
                          RewardEffectSize size = RewardEffectSize::Full);
    void ShowRewardEffectFromCenter(const Reward& reward, std::optional<Vec2> to = {},
                                    RewardEffectSize size = RewardEffectSize::Full);

    // While it is active, the target receives the currency's icons in place of the bar.
    static void SetDestinationOverride(RewardType type, Node* target);
    static void ClearDestinationOverride(RewardType type, const Node* target);
    static std::optional<Vec2> DestinationOverrideOf(RewardType type);

    static Vec2 RectCenter(const Node* node);
    static HudTop* GetHud();
    Sprite GetRewardSprite(RewardType type) const;
    // Whatever the currency, the shop is where more comes from.
    void OnCurrencyInsufficient(RewardType type);
    static UIBase::ShowFlag ToShowFlag(RewardType type);
    static int ClampToInt(const Vexnum& value);

private:
    struct DeferredEffect {
        Vexnum amount;
        RewardEffectSize size;
    };

    void QueueRewardEffect(RewardType type, const Vexnum& amount, RewardEffectSize size);

    static inline std::map<RewardType, Ref<Node>> _destinationOverride;
    std::map<RewardType, DeferredEffect> _deferred;
};

} // namespace qv
