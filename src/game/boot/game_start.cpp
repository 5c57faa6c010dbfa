#include "game/boot/game_root.h"

namespace qv {
namespace {

// All that the boot scene holds.
class GameStart : public Component {
    void onStart() override { GameRoot::LoadGameRoot(true); }
};

} // namespace

REGISTER_COMPONENT(GameStart)

} // namespace qv
