#pragma once

#include "engine/scene/component.h"

namespace qv {

// Hears the attribution service's callbacks and reads the conversion data.
class AppsflyerConversationObject final : public Component {
public:
    std::function<void(const std::string& campaign, const std::string& mediaSource,
                       const std::string& installTime, const std::optional<std::string>& afStatus)>
        UserSegmentAction;

    // Ignores anything but a JSON object.
    void onConversionDataSuccess(const std::string& json) const;

private:
    void onCreate() override;
};

} // namespace qv
