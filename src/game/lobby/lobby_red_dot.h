#pragma once

#include "engine/scene/component.h"

namespace qv {

// Shows a lobby button's dot while its feature has something for the player.
class LobbyRedDot final : public Component {
public:
    enum class RedDotTarget { Mission, Adventure, Rebirth, Mine, Fish, Pet };

    static void ReloadAll();
    void Reload();

private:
    void onEnable() override;
    void onDisable() override;
    void followTarget();
    Step poll();

    RedDotTarget target = RedDotTarget::Mission;
    // Game seconds; 0 for never.
    float pollInterval = 2;
    Ref<Node> RedDot_obj;
    FIELDS(target, pollInterval, RedDot_obj)

    static inline std::vector<Ref<LobbyRedDot>> _instances;
    StepHandle poll_;
};

ENUM_NAMES(LobbyRedDot::RedDotTarget, Mission, Adventure, Rebirth, Mine, Fish, Pet)

} // namespace qv
