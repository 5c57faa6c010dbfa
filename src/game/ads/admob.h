#pragma once

#include "engine/scene/component.h"
#include "game/ads/ad_type.h"

namespace qv {

class Admob final : public Component {
public:
    static inline Ref<Admob> instance;

    void ShowRewardAd(AD_Type) {}
    static bool IsShowing() { return false; }
};

} // namespace qv
