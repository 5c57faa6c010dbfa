#pragma once

#include "base/event.h"
#include "services/event_parameters.h"

namespace qv {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    // `onFinished` runs whether or not it worked. The SDK hides the game while it shows a screen of its own.
    virtual void initialize(Callback onFinished, std::function<void(bool shown)> onGameShown) = 0;
    virtual bool isInitialized() const = 0;
    virtual void activateApp() = 0;
    virtual void logAppEvent(const std::string& name, float value, const EventParameters& parameters) = 0;
};

} // namespace qv
