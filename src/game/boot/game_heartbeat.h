#pragma once

#include "engine/scene/component.h"

namespace qv {

// The root's timed work: the one-second tick, the autosave, and going to the background and back.
class GameHeartbeat : public Component {
public:
    void startAutosave() { start(autosave()); }

private:
    void onUpdate() override;
    void onFocus(bool focused) override { isGamePaused_ = !focused; }
    void onPause(bool paused) override;
    void onEndOfFrame() override;
    void onDestroy() override;

    void tick();
    Step autosave();
    void saveInBackground();
    void resume();

    bool isGamePaused_ = false;
    float unscaledDeltaTimer_ = 0;
};

} // namespace qv
