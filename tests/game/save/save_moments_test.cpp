#include <atomic>
#include <memory>

#include "game/boot/gamemanager.h"
#include "game/save/user_data_system.h"
#include "support/game_test.h"

namespace qv {
namespace {

class SaveMoments : public GameTest {
protected:
    SaveMoments() {
        // The save's worker may still write while the fixture is torn down, so the count outlives it.
        options.device.beforeFileOperation = [count = writes_](std::string_view operation,
                                                               const std::string& name) {
            if (operation == "write" && name.starts_with("Master.dat")) ++*count;
        };
    }

    std::shared_ptr<std::atomic<int>> writes_ = std::make_shared<std::atomic<int>>(0);
    std::atomic<int>& writes = *writes_;
};

// However many changes of a frame ask for it, the save is written once, at the frame's end; what must be on
// disk at once is written at once, and says so.
TEST_F(SaveMoments, TheSavesAFrameAsksForAreWrittenOnceAtItsEnd) {
    boot();
    player().frame();
    writes = 0;
    for (int asked = 0; asked < 3; ++asked) Gamemanager::SaveGame();
    EXPECT_EQ(writes, 0);
    player().frame();
    EXPECT_EQ(writes, 1);
    player().frame();
    EXPECT_EQ(writes, 1);

    Gamemanager::SaveGame();
    EXPECT_TRUE(Gamemanager::SaveGameNow());
    EXPECT_EQ(writes, 2);
    player().frame();
    EXPECT_EQ(writes, 2) << "the request went with the write made at once";

    Gamemanager::DisallowSave();
    Gamemanager::SaveGame();
    EXPECT_FALSE(Gamemanager::SaveGameNow());
    player().frame();
    EXPECT_EQ(writes, 2);
}

// In the background no frame ends, and the game may be ended there at any moment.
TEST_F(SaveMoments, ASaveAskedForInTheBackgroundIsWrittenAtOnce) {
    boot();
    player().frame();
    player().game().setInBackground(true);
    Gamemanager::UserData().waitForBackgroundSaves();
    writes = 0;
    Gamemanager::SaveGame();
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(Gamemanager::SaveRequested());
    player().game().setInBackground(false);
    player().frame();
    EXPECT_EQ(writes, 1);
}

} // namespace
} // namespace qv
