/*
 * Switches its node off after a delay, in scaled or real time.
 */
#include "game/boot/destroy.h"

namespace qv {

REGISTER_COMPONENT(Destroy)

void Destroy::Active() {
    node().setActive(true);
    // Restarted here too, so the time starts over even if the node was already active.
    restart(timer_, countDown());
}

void Destroy::onDisable() {
    timer_.stop();
    node().setActive(false);
}

Step Destroy::countDown() {
    if (Unscaled)
        co_await realSeconds(Destroy_Time);
    else
        co_await seconds(Destroy_Time);
    node().setActive(false);
}

} // namespace qv
