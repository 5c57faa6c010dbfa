#pragma once

namespace qv {

// The game has no forced ads yet, so there is no offer to remove them.
class PopupAdsRemoveForced {
public:
    static void SetShown(bool /*shown*/) {}
};

} // namespace qv
