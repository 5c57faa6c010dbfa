#pragma once

#include "engine/host/window.h"
#include "engine/scene/time.h"
#include "services/local/local_services.h"

namespace qv {

class SheetStack;

std::string_view appVersion();
// Mounts the baked assets that lie beside the program.
void mountAssets();

// The whole game on the local providers, whichever host drives it. One to a process.
class GameApp final : public WindowListener {
public:
    GameApp(LocalOptions options, const Clock& clock, std::uint64_t seed);
    // Pauses the game, which saves it, and shuts everything down.
    ~GameApp() override;

    // Loads the first scene. Until then the providers are in place and nothing of the game has run.
    void launch();

    void frame(double elapsedSeconds) override;
    bool starting() const override;
    void back() override;
    void setInBackground(bool inBackground) override;

private:
    void applyPause();

    std::shared_ptr<SheetStack> sheets_;
    bool inBackground_ = false;
};

} // namespace qv
