/*
 * Moves its node to the target's world position on each update.
 */
#include "game/boot/follow.h"

namespace qv {

REGISTER_COMPONENT(Follow)

void Follow::onUpdate() {
    if (Target_trans) node().setWorldPosition(Target_trans->worldPosition());
}

} // namespace qv
