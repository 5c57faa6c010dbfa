#pragma once

#include "game/battle/boulder_manager.h"
#include "game/battle/boulder_pool.h"
#include "game/battle/wave_scheduler.h"
#include "support/game_test.h"

namespace qv {

// A round in play on which no boulder comes by itself.
class QuietRoadTest : public GameTest {
protected:
    void SetUp() override {
        boot();
        player().wait(1);
        road().scheduler().stop();
        road().pool().DespawnAll();
    }

    static Boulder_manager& road() { return *Boulder_manager::instance; }
};

} // namespace qv
